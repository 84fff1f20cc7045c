#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite headless.
# Extra arguments go to ctest (for example: ./test.sh -L unit).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/tools/build.sh"
cd "$ROOT/build"
exec "$ROOT/tools/with-xvfb.sh" ctest --output-on-failure -j2 "$@" </dev/null
