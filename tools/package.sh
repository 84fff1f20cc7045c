#!/usr/bin/env bash
# Builds the game and makes its Debian package: build/package/vantreval_<version>_<arch>.deb.
# Arguments go to the CMake configure step (as for tools/build.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
"$ROOT/tools/build.sh" "$@"
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$BUILD_DIR/package"
ls "$BUILD_DIR"/package/*.deb
