#!/usr/bin/env bash
# Builds the game and makes its Debian packages in build/package/:
# vantreval_<version>_<arch>.deb (the game), vantreval-data_<version>_all.deb
# (its assets) and vantreval-dbgsym_<version>_<arch>.deb (its debugging
# information). Arguments go to the CMake configure step (as for tools/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/tools/build.sh" "$@"
rm -f "$BUILD_DIR"/package/*.deb
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$BUILD_DIR/package"
ls "$BUILD_DIR"/package/*.deb
