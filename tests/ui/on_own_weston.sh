#!/usr/bin/env bash
# Runs a window test on the toolkit's Wayland platform, under a weston of its own (its X11
# backend inside an Xvfb of its own, at the output scale SCALE, 1 unless given). The test keeps
# DISPLAY: it reads what weston shows from the X server. Skips (77) where weston or Xvfb is
# missing, or weston cannot start.
#   on_own_weston.sh TEST [ARGS...]
set -euo pipefail
for tool in Xvfb weston xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/setup)"; exit 77; }
done
work=$(mktemp -d)
pids=()
. "$(dirname "$0")/../stop_started.sh"
cleanup() {
    stop_started "${pids[@]}"
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&3 || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --width=1200 --height=980 --scale="${SCALE:-1}" --socket=test \
    --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/test" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/test" ] || { echo "SKIP: weston could not start"; tail "$work/weston.log"; exit 77; }
# Weston draws the pointer into what it shows: into a corner with it, away from the windows.
xdotool mousemove 1199 979
export WAYLAND_DISPLAY=test QT_QPA_PLATFORM=wayland
unset XDG_SESSION_TYPE
"$@"
