#!/usr/bin/env bash
# Start-and-play stress run: starts the built game RUNS times in a visible
# window, plays its first seconds by script and catches any death.
#   tools/stress-starts.sh [--runs N] [--collision on|off] [--profile shipped|low|full]
#                          [--size WxH] [--load K] [--compile K] [--cores LIST]
#                          [--fresh] [--stalls] [--gdb] [-- GAME ARGUMENTS]
# Defaults: 20 runs, camera collision on, the shipped render settings, 1280x720,
# no load. --load K runs K busy loops beside the game; --compile K runs K
# compilers beside it, building the game's own sources over and over (memory,
# files and processes coming and going, not only busy cores); --cores LIST
# (taskset's form, 0,1) keeps the game, its rasteriser's threads and the load
# on those cores, as on a small machine; --stalls stops the game
# (SIGSTOP, SIGCONT) for up to 3 s at a time in its first seconds, the long
# frames a loaded machine gives it at its worst; --gdb runs each start
# under gdb, which prints every thread's stack when the game stops on a signal.
# Each start: the window, then W held while the mouse turns, F3 (pause), F3
# (resume), F11 twice (full screen and back), the focus taken away and given
# back, W again, Escape; then its keys are let go of in the X server
# (release_keys, tools/lib/game-run.sh). A start still running a minute later
# has its threads' stacks (gdb) and the screen taken, is sent Escape again and
# is stopped; it counts as hung, as one that ended before its Escape counts
# as ended early. A start that does not end with status 0 counts as a
# death: its output, crash report, core (core dumps are on) and the core's
# backtrace are kept in $BUILD_DIR/stress/run-N and the backtrace is printed.
# The player's directories (and the GL driver's shader cache) are a scratch
# set shared by the starts, as one player's would be, and so is the working
# directory ($BUILD_DIR/stress/work, where the overlay's imgui.ini carries over
# from one start to the next, as it does for a player who starts the game from
# the same place); --fresh makes every start a player's first: new directories,
# an empty shader cache and no imgui.ini. Not part of ./test.sh; run it niced (nice -n 10).
# Needs build/vantreval (or $BUILD_DIR/vantreval); starts a private X server
# when DISPLAY is not set.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$ROOT/tools/with-xvfb.sh" "$0" "$@"
fi
source "$ROOT/tools/lib/game-run.sh"

RUNS=20
COLLISION=on
PROFILE=shipped
SIZE=1280x720
LOAD=0
GDB=no
STALLS=no
COMPILE=0
FRESH=no
CORES=""
usage() { echo "stress-starts: $1" >&2; exit 2; }
while (($#)); do
  case "$1" in
    --runs) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage "--runs needs a number"; RUNS="$2"; shift ;;
    --collision) [[ "${2:-}" =~ ^(on|off)$ ]] || usage "--collision is on or off"; COLLISION="$2"; shift ;;
    --profile) [[ "${2:-}" =~ ^(shipped|low|full)$ ]] || usage "--profile is shipped, low or full"; PROFILE="$2"; shift ;;
    --size) [[ "${2:-}" =~ ^[0-9]+x[0-9]+$ ]] || usage "--size needs WIDTHxHEIGHT"; SIZE="$2"; shift ;;
    --load) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage "--load needs a number"; LOAD="$2"; shift ;;
    --compile) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage "--compile needs a number"; COMPILE="$2"; shift ;;
    --cores) [[ "${2:-}" =~ ^[0-9]+([-,][0-9]+)*$ ]] || usage "--cores needs a list such as 0,1"; CORES="$2"; shift ;;
    --fresh) FRESH=yes ;;
    --stalls) STALLS=yes ;;
    --gdb) GDB=yes ;;
    --) shift; break ;;
    *) usage "unknown argument $1" ;;
  esac
  shift
done
BUILD="$(realpath -m "${BUILD_DIR:-$ROOT/build}")"
GAME="$BUILD/vantreval"
OUT="$BUILD/stress"
[[ -x "$GAME" ]] || usage "no game at $GAME (build it first)"
WORK="$OUT/work"
rm -rf "$OUT"
mkdir -p "$WORK"

start_scratch_run
collision=false
[[ "$COLLISION" == on ]] && collision=true
# A player's directories in DIR with the run's settings, and a shader cache of
# the GL driver's own there: empty, it makes the driver compile and store every
# shader while the game starts, as on a player's first start.
new_player() {
  use_scratch_player "$1"
  export MESA_SHADER_CACHE_DIR="$1/shader-cache"
  printf '[window]\nwidth = %s\nheight = %s\n[controls]\ncamera_collision = %s\n' \
    "${SIZE%x*}" "${SIZE#*x}" "$collision" >"$XDG_CONFIG_HOME/vantreval/window.ini"
  if [[ "$PROFILE" != shipped ]]; then
    printf '[quality]\nprofile = %s\n' "$PROFILE" >"$XDG_CONFIG_HOME/vantreval/renderer_standard.ini"
  fi
}
new_player "$scratch/player"

# The busy loops end with the script, as do the game and the scratch directory.
load_pids=()
eval "scratch_trap=( $(trap -p EXIT) )"
trap 'for p in "${load_pids[@]}"; do kill "$p" 2>/dev/null || true; done; '"${scratch_trap[2]}" EXIT
pin=()
if [[ -n "$CORES" ]]; then
  pin=(taskset -c "$CORES")
  # The rasteriser starts a thread per core it is told of, not per core it may use.
  LP_NUM_THREADS="$(taskset -c "$CORES" nproc)"
  export LP_NUM_THREADS
fi
for _ in $(seq "$LOAD"); do
  "${pin[@]}" bash -c 'while :; do :; done' &
  load_pids+=($!)
done
mapfile -t load_sources < <(find "$ROOT/src" -name '*.cpp' | sort)
for k in $(seq "$COMPILE"); do
  (
    while :; do
      for source in "${load_sources[@]}"; do
        "${pin[@]}" c++ -std=c++20 -O2 -g -DGLFW_INCLUDE_NONE -DGLM_FORCE_CTOR_INIT \
          -DVANTREVAL_VERSION='"load"' -I"$ROOT/src" -isystem /usr/include/imgui \
          -isystem /usr/include/bullet -isystem /usr/include/AL -isystem /usr/include/stb \
          -isystem /usr/include/freetype2 -c "$source" -o "$scratch/load-$k.o" 2>/dev/null || true
      done
    done
  ) &
  load_pids+=($!)
done

# A sanitized build: leaks and races inside the GL driver stack are not
# findings (tools/sanitizer/), and a report keeps the stacks of every thread it names.
export LSAN_OPTIONS="suppressions=$ROOT/tools/sanitizer/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export TSAN_OPTIONS="suppressions=$ROOT/tools/sanitizer/tsan.supp:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"

ulimit -c unlimited
core_pattern="$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo '?')"
[[ "$core_pattern" == core* ]] ||
  echo "stress-starts: cores go to '$core_pattern', not to the working directory"
root_window="$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4 }' || true)"

# With --stalls: the game stands still for up to 3 s, then goes on.
stall() {
  [[ "$STALLS" == yes ]] || return 0
  kill -STOP "$game_pid"
  sleep "$((RANDOM % 3)).$((RANDOM % 10))"
  kill -CONT "$game_pid"
}

# The first seconds of play, sent to WINDOW; errors once the game is gone are ignored.
play() {
  local window="$1"
  stall
  xdotool windowfocus "$window"
  sleep 0.5
  xdotool keydown --window "$window" w
  stall
  for _ in $(seq 6); do
    xdotool mousemove_relative -- 40 $((RANDOM % 21 - 10))
    sleep 0.25
  done
  xdotool keyup --window "$window" w
  xdotool key --window "$window" F3
  sleep 0.5
  xdotool key --window "$window" F3
  stall
  sleep 0.3
  xdotool key --window "$window" F11
  sleep 0.7
  xdotool key --window "$window" F11
  sleep 0.5
  [[ -n "$root_window" ]] && xdotool windowfocus "$root_window"
  sleep 0.5
  xdotool windowfocus "$window"
  xdotool keydown --window "$window" w
  sleep 1
  xdotool keyup --window "$window" w
  # A game gone before its Escape ended by itself: a silent death or a key
  # nobody sent.
  kill -0 "$game_pid" 2>/dev/null || echo "the game ended before its Escape" >"$dir/ended-early.txt"
  xdotool key --window "$window" Escape
}

# Prints the backtraces a dead start left: the game's own report and the core's.
show_death() {
  local dir="$1" status="$2"
  echo "=== start $i: status $status; kept in $dir"
  echo "--- output (last 40 lines before any signal)"
  sed '/received signal/q' "$dir/game.log" | tail -n 40
  if [[ "$GDB" == yes ]]; then
    echo "--- gdb: the stack that took the signal"
    awk '/received signal/ { found = 1; print; next }
         found && /^#0/ { inside = 1 }
         inside && /^$/ { exit }
         inside' "$dir/game.log"
    echo "(every thread's stack: $dir/game.log)"
  fi
  if [[ -e "$dir/no-window.txt" ]]; then echo "--- the game showed no window within 30 s"; fi
  if [[ -e "$dir/ended-early.txt" ]]; then echo "--- the game ended before its Escape was sent"; fi
  if [[ -e "$dir/hang-stacks.txt" ]]; then
    echo "--- still running a minute after Escape; its threads (first 80 lines of $dir/hang-stacks.txt)"
    grep -v '^\[New LWP' "$dir/hang-stacks.txt" | awk 'NR <= 80' || true
    cat "$dir/hang-keys.txt" 2>/dev/null || true
  fi
  local found='^==[0-9]+==ERROR|WARNING: ThreadSanitizer|runtime error:'
  if grep -qE "$found" "$dir/game.log"; then
    echo "--- sanitizer reports (first 150 lines)"
    grep -E -A40 "$found" "$dir/game.log" | awk 'NR <= 150' || true
  fi
  local report
  for report in "$dir"/crash-*.txt; do
    [[ -e "$report" ]] || continue
    echo "--- $(basename "$report")"
    sed -n '/^Signal:/p; /^Backtrace:/,/^Last console lines:/p' "$report"
  done
  local core
  for core in "$dir"/core*; do
    [[ -e "$core" ]] || continue
    echo "--- backtrace of $(basename "$core")"
    gdb -q -batch -ex 'thread apply all bt' "$GAME" "$core" 2>&1 | grep -v '^\[New LWP' >"$dir/backtrace.txt" || true
    cat "$dir/backtrace.txt"
  done
}

deaths=0
statuses=""
for i in $(seq "$RUNS"); do
  dir="$OUT/run-$i"
  mkdir -p "$dir"
  if [[ "$FRESH" == yes ]]; then
    rm -rf "$scratch/player" "$WORK/imgui.ini"
    new_player "$scratch/player"
  fi
  # In a session of its own: stopped (--stalls) in a process group whose
  # parent has gone, as when this script runs in the background, the game
  # would get the kernel's SIGHUP for an orphaned group as soon as any other
  # process of the group ended.
  command=(setsid "${pin[@]}" "$GAME" "$@")
  [[ "$GDB" == yes ]] &&
    command=(setsid "${pin[@]}" gdb -q -batch -ex run -ex bt -ex 'thread apply all bt' --args "$GAME" "$@")
  (cd "$WORK" && exec "${command[@]}" </dev/null >"$dir/game.log" 2>&1) &
  game_pid=$!
  # Under gdb the game is gdb's child, and its window names the child.
  window_pid="$game_pid"
  if [[ "$GDB" == yes ]]; then
    for _ in $(seq 300); do
      window_pid="$(pgrep -P "$game_pid" -x vantreval | head -1 || true)"
      [[ -n "$window_pid" ]] && break
      sleep 0.1
    done
  fi
  if window="$(wait_for_window "${window_pid:-$game_pid}")"; then
    play "$window" >/dev/null 2>&1 || true
  else
    echo "no window within 30 s" >"$dir/no-window.txt"
  fi
  if ! wait_for_exit "$game_pid" 60; then
    # Still running a minute after Escape: its threads' stacks tell a hang
    # from a lost key.
    # and the screen shows what the game was doing.
    import -window root "$dir/screen.png" 2>/dev/null || true
    gdb -q -batch -p "$game_pid" -ex 'thread apply all bt' >"$dir/hang-stacks.txt" 2>&1 || true
    # A key lost on the way or a game that no longer listens: where the
    # focus is, and whether Escape sent again, then typed, ends it.
    {
      echo "focus: $(xdotool getwindowfocus 2>&1), the game's window: $window"
      xwininfo -id "$window" 2>&1 | grep -E 'Map State|Width|Height' || true
      xdotool key --window "$window" Escape 2>&1 || true
      if wait_for_exit "$game_pid" 10; then
        echo "Escape sent to the window again: quit"
      else
        xdotool windowfocus "$window" 2>&1 || true
        xdotool key Escape 2>&1 || true
        if wait_for_exit "$game_pid" 10; then echo "Escape typed into the focused window: quit"; else echo "Escape again: still running"; fi
      fi
    } >"$dir/hang-keys.txt"
    kill "$game_pid" 2>/dev/null || true
  fi
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  release_keys w F3 F11 Escape
  # Under gdb a signal shows in its output, not in the status.
  if [[ "$GDB" == yes ]] && grep -q 'received signal\|terminated with signal' "$dir/game.log"; then
    status=gdb-signal
  fi
  # A start that had to be told twice, or stopped, hung all the same.
  [[ -e "$dir/hang-stacks.txt" ]] && status="hung($status)"
  [[ -e "$dir/ended-early.txt" ]] && status="early($status)"
  statuses+=" $status"
  if [[ "$status" == 0 ]]; then
    rm -rf "$dir"
    continue
  fi
  deaths=$((deaths + 1))
  mv "$WORK"/core* "$dir/" 2>/dev/null || true
  cp "$WORK/imgui.ini" "$dir/" 2>/dev/null || true
  # The player's files as the start left them (its replay shows what it was told).
  cp -r "$XDG_DATA_HOME" "$dir/player-data" 2>/dev/null || true
  cp "$XDG_STATE_HOME"/vantreval/crash-*.txt "$dir/" 2>/dev/null || true
  rm -f "$XDG_STATE_HOME"/vantreval/crash-*.txt
  show_death "$dir" "$status"
done

echo "stress-starts: $RUNS starts, $deaths deaths (collision $COLLISION, profile $PROFILE, $SIZE, load $LOAD, compilers $COMPILE, cores ${CORES:-all}, fresh $FRESH, stalls $STALLS, gdb $GDB, $(basename "$BUILD")); statuses:$statuses"
((deaths == 0))
