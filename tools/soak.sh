#!/usr/bin/env bash
# Soak run: the built game with random input for a given time, its resident
# memory sampled every few seconds.
#   tools/soak.sh [SECONDS] (default 60)
#   tools/soak.sh --keys   prints the keys it presses at random, and stops
# Fails when the game crashes or ends early, prints an OpenGL error line, or
# its memory grows by more than 5 % after the first minute (after the first
# half of runs shorter than two minutes). The curve is written to
# build/soak/memory.csv (seconds, kB) and summed up at the end.
# Needs build/vantreval and its generated assets; starts a private X server
# when DISPLAY is not set.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
# The walking keys and the toggles come from the game's key table.
if ! soak_keys="$("$BUILD/tools/soak_keys")"; then
  echo "soak: $BUILD/tools/soak_keys did not name the keys to press (is the build done?)"
  exit 1
fi
{ read -ra movement; read -ra toggles; } <<<"$soak_keys"
if [[ "${1:-}" == "--keys" ]]; then
  echo "walk: ${movement[*]}"
  echo "toggles: ${toggles[*]}"
  exit 0
fi
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$ROOT/tools/with-xvfb.sh" "$0" "$@"
fi
DURATION="${1:-60}"
SAMPLE_EVERY=5
OUT="$BUILD/soak"
mkdir -p "$OUT"
log="$OUT/game.log"
csv="$OUT/memory.csv"

source "$ROOT/tools/lib/game-run.sh"

# The build's own executable with player directories of its own, whose
# settings set a small window and the low render values, so llvmpipe keeps a
# steady frame rate.
start_scratch_run
printf '[window]\nwidth = 480\nheight = 270\nrefresh_rate = 60\n' >"$XDG_CONFIG_HOME/vantreval/window.ini"
printf '[quality]\nshadow_map_width = 512\nshadow_map_height = 512\nbloom_passes = 3\nbloom_downscale = 4\nrender_scale = 0.5\n' \
  >"$XDG_CONFIG_HOME/vantreval/renderer_standard.ini"

# A death keeps its evidence: cores are on (the default core pattern puts
# them in the game's working directory), and the crash report and any core
# are copied out of the scratch directory before it goes.
ulimit -c unlimited 2>/dev/null || true
rm -f "$OUT"/core* "$OUT"/crash-*.txt
keep_evidence() {
  cp "$XDG_STATE_HOME"/vantreval/crash-*.txt "$OUT/" 2>/dev/null || true
  mv "$scratch"/core* "$OUT/" 2>/dev/null || true
  local core
  for core in "$OUT"/core*; do
    [[ -e "$core" ]] || continue
    echo "soak: backtrace of $(basename "$core"):"
    gdb -q -batch -ex 'thread apply all bt' "$BUILD/vantreval" "$core" 2>&1 | grep -v '^\[New LWP' | head -n 120 || true
  done
  for report in "$OUT"/crash-*.txt; do
    [[ -e "$report" ]] && { echo "soak: $(basename "$report"):"; cat "$report"; }
  done
  return 0
}

(cd "$scratch" && exec "$BUILD/vantreval" </dev/null >"$log" 2>&1) &
game_pid=$!

if ! window="$(wait_for_window "$game_pid")"; then
  cat "$log"
  echo "soak: the game did not open its window"
  exit 1
fi
xdotool windowfocus "$window" 2>/dev/null || true

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null; }

# One random action: hold or release a movement key, jump, turn, zoom or toggle.
random_action() {
  case $((RANDOM % 6)) in
    0) xdotool keydown --window "$window" "${movement[RANDOM % ${#movement[@]}]}" ;;
    1) xdotool keyup --window "$window" "${movement[RANDOM % ${#movement[@]}]}" ;;
    2) xdotool key --window "$window" space ;;
    3) xdotool mousemove_relative -- $((RANDOM % 81 - 40)) $((RANDOM % 41 - 20)) ;;
    4) xdotool click --window "$window" $((4 + RANDOM % 2)) ;;
    5) xdotool key --window "$window" "${toggles[RANDOM % ${#toggles[@]}]}" ;;
  esac
}

echo "seconds,rss_kb" >"$csv"
start=$SECONDS
next_sample=0
while ((SECONDS - start < DURATION)); do
  if ! kill -0 "$game_pid" 2>/dev/null; then break; fi
  now=$((SECONDS - start))
  if ((now >= next_sample)); then
    echo "$now,$(rss_kb)" >>"$csv"
    next_sample=$((next_sample + SAMPLE_EVERY))
  fi
  random_action >/dev/null 2>&1 || true
  sleep 0.$((RANDOM % 3 + 1))
done

status=0
if kill -0 "$game_pid" 2>/dev/null; then
  echo "$((SECONDS - start)),$(rss_kb)" >>"$csv"
  for key in "${movement[@]}"; do xdotool keyup --window "$window" "$key" 2>/dev/null || true; done
  # The window may be gone already (the game died this moment): its status says.
  xdotool key --window "$window" Escape 2>/dev/null || true
  release_keys Escape
  wait_for_exit "$game_pid" 60 || true
  wait "$game_pid" || status=$?
  game_pid=""
  if ((status != 0)); then echo "soak: the game ended with status $status after Escape"; fi
else
  wait "$game_pid" || status=$?
  game_pid=""
  echo "soak: the game ended by itself after $((SECONDS - start)) s with status $status"
  ((status != 0)) || status=1
fi
if ((status != 0)); then
  echo "soak: the game's last lines:"
  tail -n 20 "$log"
  keep_evidence
fi

if grep -q '^OpenGL Error' "$log"; then
  grep '^OpenGL Error' "$log" | sort | uniq -c | head
  echo "soak: OpenGL error lines"
  status=1
fi

# Growth: every sample after the settling time against the sample at it.
settle=60
((DURATION >= 120)) || settle=$((DURATION / 2))
if ! awk -F, -v settle="$settle" '
  NR == 1 { next }
  { last = $2; lastT = $1; if (NR == 2) first = $2 }
  $1 <= 60 { minute = $2; minuteT = $1 }
  base == "" && $1 >= settle { base = $2; baseT = $1 }
  base != "" && $2 > peak { peak = $2; peakT = $1 }
  END {
    printf "soak memory: start %d kB, after %d s %d kB, end (%d s) %d kB; settled at %d s: %d kB, peak after it %d kB (%d s)\n",
      first, minuteT, minute, lastT, last, baseT, base, peak, peakT
    if (peak > base * 1.05) { printf "soak: memory grew by %.1f %% after %d s\n", (peak / base - 1) * 100, baseT; exit 1 }
  }' "$csv"; then
  status=1
fi
((status == 0)) && echo "soak: passed ($DURATION s)"
exit "$status"
