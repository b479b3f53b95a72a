#!/usr/bin/env bash
# Sourced by the scripts: starts a private virtual X display and exports
# DISPLAY for it. Usage: start_virtual_display WIDTHxHEIGHT
# The display is stopped when the calling shell exits.

start_virtual_display() {
  local size=${1:-1280x1024}
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: without it the server starts afresh whenever its last client
  # goes, and a test connecting in that moment is refused (SDL then falls
  # back to a video driver without GLX, and GLEW cannot start).
  Xvfb -displayfd 7 -screen 0 "${size}x24" -nolisten tcp -noreset +extension GLX 7>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number
  if ! read -r -t 20 number <"$fifo"; then
    rm -f "$fifo"
    echo "could not start the virtual display (Xvfb)" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=":$number"
  trap 'kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null' EXIT
}
