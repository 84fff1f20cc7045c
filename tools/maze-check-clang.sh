#!/usr/bin/env bash
# Builds maze_tool a second time with clang (Debian's clang package) and
# compares the level files it writes for a few seeds of each size with those
# of the GCC build: the generator's own random numbers are meant to give the
# same mazes whatever compiles them. The standard library stays libstdc++:
# Debian 12's libc++ (14) has no std::from_chars for floats, which the level
# file reader uses.
# Usage: tools/maze-check-clang.sh [BUILD_DIR]   (BUILD_DIR holds the GCC build)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build}"
OUT="$BUILD/clang-maze-tool"
mkdir -p "$OUT"
clang++ -std=c++20 -O2 -ffp-contract=off -I"$ROOT/src" -I"$ROOT/tools" \
  $(pkg-config --cflags stb) \
  "$ROOT"/src/level/*.cpp "$BUILD/generated/shipped_level_text.cpp" \
  "$ROOT/src/render/png_encoder.cpp" "$ROOT"/tools/maze_tool/*.cpp \
  -o "$OUT/maze_tool" -lpthread
status=0
for maze in "1 small" "c0ffee medium" "daily large --date 2027-01-04" "2a small" "7 medium" "5 large"; do
  # shellcheck disable=SC2086
  if cmp -s <("$BUILD/tools/maze_tool" show $maze) <("$OUT/maze_tool" show $maze); then
    echo "same: $maze"
  else
    echo "DIFFERENT: $maze"
    status=1
  fi
done
exit $status
