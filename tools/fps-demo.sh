#!/usr/bin/env bash
# Frame rate of the real game in a visible window, counted by the driver
# (Mesa's GALLIUM_HUD writes one fps figure a second).
#   tools/fps-demo.sh [WIDTHxHEIGHT] [--stand SECONDS] [-- GAME ARGUMENTS...]
# Defaults: 1280x720, the demo (`vantreval --demo`) from start to win. With
# --stand the game stands at the start view for SECONDS instead, then Escape.
# What follows "--" goes to the game too (say, --maze 7 --size large).
# Runs the build's own executable with the shipped settings; HOME and the XDG
# directories point into a temporary directory whose window.ini sets only
# the size. The first seconds (start-up) are not counted, nor, for the demo,
# the win delay after the win.
# Prints the median and the 10th percentile of the figures, the render scale
# the game reports on exit, whether the game was won and its exit status.
# Starts a private X server when DISPLAY is not set.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$ROOT/tools/with-xvfb.sh" "$0" "$@"
fi
source "$ROOT/tools/lib/game-run.sh"
SIZE=1280x720
STAND=""
extra=()
while (($#)); do
  case "$1" in
    --) shift; extra=("$@"); break ;;
    --stand)
      [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "fps-demo: --stand needs a number of seconds" >&2; exit 2; }
      STAND="$2"; shift ;;
    [0-9]*x[0-9]*) SIZE="$1" ;;
    *) echo "fps-demo: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
WIDTH="${SIZE%x*}"
HEIGHT="${SIZE#*x}"
BUILD="${BUILD_DIR:-$ROOT/build}"
SETTLE=3          # start-up seconds not counted
WIN_DELAY=5       # the game's own wait after the win
DEMO_LIMIT=900    # a demo that has not ended by then is stopped

start_scratch_run
printf '[window]\nwidth = %s\nheight = %s\n' "$WIDTH" "$HEIGHT" >"$XDG_CONFIG_HOME/vantreval/window.ini"
mkdir -p "$scratch/hud"

arguments=()
[[ -z "$STAND" ]] && arguments=(--demo)
arguments+=("${extra[@]}")
log="$scratch/game.log"
(cd "$scratch" && GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$scratch/hud" GALLIUM_HUD_PERIOD=1 \
  exec "$BUILD/vantreval" "${arguments[@]}" </dev/null >"$log" 2>&1) &
game_pid=$!

if ! window="$(wait_for_window "$game_pid")"; then
  cat "$log"
  echo "fps-demo: the game did not open its window" >&2
  exit 1
fi

if [[ -n "$STAND" ]]; then
  limit=$((STAND + SETTLE))
else
  limit=$DEMO_LIMIT
fi
start=$SECONDS
while ((SECONDS - start < limit)) && kill -0 "$game_pid" 2>/dev/null; do sleep 0.5; done

status=0
if kill -0 "$game_pid" 2>/dev/null; then
  xdotool key --window "$window" Escape || true
  release_keys Escape
  wait_for_exit "$game_pid" 30 || true
fi
wait "$game_pid" || status=$?
game_pid=""

won=no
grep -q '^5 seconds have passed!' "$log" && won=yes
# One figure a second from the first frame to the last.
if [[ -n "$STAND" ]]; then
  figures="$(tail -n "$STAND" "$scratch/hud/fps" 2>/dev/null || true)"
else
  drop_end=0
  [[ "$won" == yes ]] && drop_end=$WIN_DELAY
  figures="$(tail -n "+$((SETTLE + 1))" "$scratch/hud/fps" 2>/dev/null | head -n "-$drop_end" || true)"
fi
if [[ -z "$figures" ]]; then
  cat "$log"
  echo "fps-demo: no figures from the driver's counter" >&2
  exit 1
fi
scale="$(grep -m1 '^Render scale' "$log" || echo "Render scale: fixed")"
what="demo"
[[ -n "$STAND" ]] && what="standing"
sort -g <<<"$figures" | awk -v size="$SIZE" -v what="$what" '
  { v[NR] = $1 }
  END {
    n = NR
    median = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    p10 = v[int((n - 1) * 0.1) + 1]
    printf "fps %s %s: median %.1f, 10th percentile %.1f over %d s\n", size, what, median, p10, n
  }'
echo "$scale"
echo "won: $won"
echo "exit status: $status"
