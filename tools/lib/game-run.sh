# Shared by the scripts that run the built game in a visible window (sourced,
# not run): player directories of their own, and waiting for the window.

# Points HOME and the XDG directories into DIR, so the run reads and writes no
# file of the user's; settings overrides go to $XDG_CONFIG_HOME/vantreval/.
use_scratch_player() {
  local dir="$1"
  export HOME="$dir/home"
  export XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_STATE_HOME="$dir/state"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/vantreval" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
}

# Sets `scratch` to a new directory for the run's player files (as above) and
# `game_pid` to empty; on exit the game, if it still runs, is stopped and the
# directory removed. The caller sets game_pid when it starts the game.
start_scratch_run() {
  scratch="$(mktemp -d)"
  game_pid=""
  trap 'if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid"; fi; rm -rf "$scratch"' EXIT
  use_scratch_player "$scratch"
}

# Prints the id of the game's window once process PID has opened it; fails
# when the process ends first or 30 s pass.
wait_for_window() {
  local pid="$1" window=""
  for _ in $(seq 300); do
    window="$(xdotool search --all --pid "$pid" --name '^Vantreval$' 2>/dev/null | head -1 || true)"
    [[ -n "$window" ]] && { echo "$window"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to SECONDS for process PID to end.
wait_for_exit() {
  local pid="$1" seconds="$2"
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Lets go of KEYS (xdotool's names) in the X server itself. `xdotool key
# --window` presses through the server when the window has the focus, but
# sends the release to the window as an event when the focus has moved in
# between, as it does when the game quits on the press and its window goes:
# the server then holds the key down and repeats it into whatever window has
# the focus next (a new game quits at once on the repeated Escape), and a
# later press of that key is taken for one it already has, so only its release
# arrives (a game that no Escape ends). Releasing a key that is up does nothing.
release_keys() {
  xdotool keyup "$@" 2>/dev/null || true
}
