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
# Compiled objects are cached across build trees and clones: ccache keys them
# on the preprocessed source and flags, with paths taken relative to the
# clone, so a fresh clone of a built revision compiles only what changed.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" ${BUILD_TARGET:+--target $BUILD_TARGET}
