#!/usr/bin/env bash
# Frame rate of the real game in a visible window, counted by the driver
# (Mesa's GALLIUM_HUD writes one fps figure a second).
#   tools/fps_demo.sh [WIDTHxHEIGHT] [SECONDS] [--walk]
# Defaults: 1280x720, 20 s, standing at the start view. --walk holds w.
# Runs build/vantreval in a scratch tree with the shipped settings, only the
# window's size changed. Counting starts three seconds after the window opens
# (start-up); the driver writes its figures when the game ends.
# Prints the median and the 10th percentile of the figures, the render scale
# the game reports on exit, and whether the game was won.
# Starts a private X server when DISPLAY is not set.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$ROOT/tools/with-xvfb.sh" "$0" "$@"
fi
SIZE=1280x720
DURATION=20
WALK=0
for arg in "$@"; do
  case "$arg" in
    --walk) WALK=1 ;;
    *x*) SIZE="$arg" ;;
    *[!0-9]* | "") echo "fps_demo: unknown argument $arg" >&2; exit 2 ;;
    *) DURATION="$arg" ;;
  esac
done
WIDTH="${SIZE%x*}"
HEIGHT="${SIZE#*x}"
BUILD="${BUILD_DIR:-$ROOT/build}"
SETTLE=3

tree="$(mktemp -d)"
game_pid=""
cleanup() {
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi
  [[ -n "${KEEP_TREE:-}" ]] && echo "tree kept: $tree" || rm -rf "$tree"
}
trap cleanup EXIT
echo "# marker" >"$tree/CMakeLists.txt"
mkdir -p "$tree/bin" "$tree/assets/settings" "$tree/hud"
cp "$BUILD/vantreval" "$tree/bin/"
for dir in "$BUILD/assets"/* "$ROOT/assets"/*; do
  name="$(basename "$dir")"
  [[ "$name" == settings ]] && continue
  [[ -e "$tree/assets/$name" ]] || ln -s "$dir" "$tree/assets/$name"
done
# The shipped settings, with the window's size replaced.
cp "$BUILD/assets/settings/renderer_standard.ini" "$BUILD/assets/settings/camera_front.ini" \
  "$tree/assets/settings/"
sed -E -e "s/^width *=.*/width = $WIDTH/" -e "s/^height *=.*/height = $HEIGHT/" \
  "$BUILD/assets/settings/window.ini" >"$tree/assets/settings/window.ini"

log="$tree/game.log"
(cd "$tree" && GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$tree/hud" GALLIUM_HUD_PERIOD=1 \
  exec ./bin/vantreval </dev/null >"$log" 2>&1) &
game_pid=$!

window=""
for _ in $(seq 300); do
  window="$(xdotool search --all --pid "$game_pid" --name '^Vantreval$' 2>/dev/null | head -1 || true)"
  [[ -n "$window" ]] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  cat "$log"
  echo "fps_demo: the game did not open its window" >&2
  exit 1
fi
xdotool windowfocus "$window" 2>/dev/null || true
((WALK)) && xdotool keydown --window "$window" w

start=$SECONDS
while ((SECONDS - start < DURATION + SETTLE)) && kill -0 "$game_pid" 2>/dev/null; do sleep 0.5; done

status=0
if kill -0 "$game_pid" 2>/dev/null; then
  ((WALK)) && xdotool keyup --window "$window" w
  xdotool key --window "$window" Escape
  for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
fi
wait "$game_pid" || status=$?
game_pid=""

# One figure a second up to the last frame: the last DURATION are the run's.
figures="$(tail -n "$DURATION" "$tree/hud/fps" 2>/dev/null || true)"
if [[ -z "$figures" ]]; then
  cat "$log"
  echo "fps_demo: no figures from the driver's counter" >&2
  exit 1
fi
scale="$(grep -m1 '^Render scale' "$log" || echo "Render scale: not reported")"
won=no
grep -q '^5 seconds have passed!' "$log" && won=yes
sort -g <<<"$figures" | awk -v size="$SIZE" '
  { v[NR] = $1 }
  END {
    n = NR
    median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    p10 = v[int((n - 1) * 0.1) + 1]
    printf "fps %s: median %.1f, 10th percentile %.1f over %d s\n", size, median, p10, n
  }'
echo "$scale"
echo "won: $won"
echo "exit status: $status"
