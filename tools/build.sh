#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), after installing what is missing.
# Arguments go to the CMake configure step; $BUILD_TARGET limits the build to one target.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
# Several work trees share this machine's two cores: one build (and one apt run) at a time.
exec 9>/tmp/vantreval-build.lock
flock 9
"$ROOT/tools/setup-deps.sh"
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" ${BUILD_TARGET:+--target $BUILD_TARGET}
