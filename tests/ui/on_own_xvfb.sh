#!/usr/bin/env bash
# Runs a window test against a real X server of its own (for what the offscreen platform
# cannot show: requests that reach an X server). Skips (77) where Xvfb is missing.
#   on_own_xvfb.sh TEST [ARGS...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is missing (scripts/setup)"; exit 77; }
log=$(mktemp)
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp >"$log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -f "$log"' EXIT
read -r -t 20 display <&3 || { echo "FAIL: Xvfb did not start"; cat "$log"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
"$@"
