#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$ROOT/tools/build.sh"
cd "$ROOT/build"
exec ./vantreval "$@"
