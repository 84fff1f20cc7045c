#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server that lives exactly
# as long as the command. -noreset: without it the server resets whenever its
# last client leaves, and a test connecting during that reset fails to open a window.
set -euo pipefail
if ! command -v Xvfb >/dev/null; then
  echo "Xvfb is missing (package xvfb)" >&2
  exit 1
fi
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 display <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
"$@"
