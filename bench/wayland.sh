#!/usr/bin/env bash
# The shown 10 x 10 shuffle under a Wayland compositor (weston with its X11 backend inside an
# Xvfb of our own), three ways: the toolkit's Wayland platform, X through XWayland (what the game
# takes by itself in a Wayland session that offers both), and the bare Xvfb beside them.
# Prints the median of RUNS (5) runs of each, from the end of the pause to play, and of the
# shuffle alone, as the trace times them; every move is painted into the board, which the toolkit
# shows at most once a display frame.
#   bash bench/wayland.sh [BUILD]     (BUILD defaults to build-bench; bench/run.sh builds it)
# SCALE=2 gives weston's output that scale and the bare Xvfb's program QT_SCALE_FACTOR=2; XWayland
# is then left out, since weston scales its windows up instead of the program drawing for it.
# The board is 600 x 600 (number size 2) at scale 1; at scale 2, as in bench/whole.py, the 400 x
# 400 one (size 0, 800 x 800 screen pixels), since the 600 x 600 one would not fit the output.
# SIZE=N asks for number size N at either scale.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build-bench}")
runs=${RUNS:-5}
scale=${SCALE:-1}
for tool in Xvfb xdotool weston python3; do
    command -v "$tool" >/dev/null || { echo "wayland.sh: $tool is missing (scripts/setup)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
. "$root/tests/stop_started.sh"
cleanup() {
    stop_started "${pids[@]}"
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 20 n <&3
export DISPLAY=":$n" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
mkdir -m 0700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --width=1200 --height=980 --scale="$scale" --socket=bench \
    --idle-time=0 --no-config --xwayland >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/bench" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/bench" ] || { cat "$work/weston.log"; exit 1; }
xwayland=
for _ in $(seq 50); do
    xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
    [ -n "$xwayland" ] && break
    sleep 0.1
done

data="$work/data"
mkdir -p "$data"
size=${SIZE:-$([ "$scale" = 1 ] && echo 2 || echo 0)}
python3 "$root/bench/benchdata.py" "$data" --nx 10 --ny 10 --numbers --size "$size" --shown --no-clock

# One run: starts the program with the environment given, F2, and prints the two figures in ms.
# Under weston the keys reach the window under the pointer, which weston gives to the new window;
# on the bare Xvfb (first argument "x") the window is given the focus by its name.
one() {
    local bare=$1
    shift
    rm -f "$data/trace"
    env "$@" PLAVENDO_TRACE="$data/trace" "$build/plavendo" "-d=$data" >/dev/null 2>&1 &
    local app=$!
    for _ in $(seq 200); do grep -q first-paint "$data/trace" 2>/dev/null && break; sleep 0.05; done
    sleep 0.5
    if [ "$bare" = x ]; then
        xdotool search --name '^Plavendo$' windowraise windowfocus --sync key F2
    else
        xdotool mousemove 600 500 key F2
    fi
    for _ in $(seq 600); do grep -q ' ready$' "$data/trace" 2>/dev/null && break; sleep 0.05; done
    kill -TERM "$app"
    wait "$app" || true
    python3 - "$data/trace" <<'PY'
import sys
ev = {n: int(us) for us, n in (l.split() for l in open(sys.argv[1]))}
print((ev["ready"] - ev["start"]) / 1000 - 1000, (ev["ready"] - ev["shuffle"]) / 1000)
PY
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

report() {
    local name=$1 bare=$2
    shift 2
    for _ in $(seq "$runs"); do one "$bare" "$@"; done >"$work/$name"
    printf '%-44s %8.0f ms  (shuffle alone %.0f ms)\n' "$name" \
        "$(cut -d' ' -f1 "$work/$name" | median)" "$(cut -d' ' -f2 "$work/$name" | median)"
}

echo "== shown 10 x 10 shuffle, start to playable less the 1 s pause (median of $runs, scale $scale, number size $size)"
echo "   load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
report "weston, the toolkit's Wayland platform" w -u DISPLAY WAYLAND_DISPLAY=bench
if [ "$scale" != 1 ]; then
    echo "weston, XWayland: not measured at scale $scale (weston scales X windows up)"
elif [ -n "$xwayland" ]; then
    report "weston, XWayland (the game's own choice)" w DISPLAY="$xwayland" WAYLAND_DISPLAY=bench
else
    echo "weston, XWayland: not measured (weston started no X server; install xwayland)"
fi
report "Xvfb alone, no compositor" x -u WAYLAND_DISPLAY QT_SCALE_FACTOR="$scale"
echo "   load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
