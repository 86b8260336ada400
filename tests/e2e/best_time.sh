#!/usr/bin/env bash
# A finished game writes its best time into Plavendo.ini: the real program on its own Xvfb loads
# a 3 x 3 game one move from solved, finishes it with an arrow key and closes the result.
#
# usage: best_time.sh PROGRAM PICTURE
set -u

program=$1
picture=$2
SKIP=77

for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done

work=$(mktemp -d)
data=$work/data
mkdir -p "$data/images"
cp "$picture" "$data/images/花.bmp"
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -s "$work/out.log" ] && { echo "--- program output:"; cat "$work/out.log"; }
    [ -f "$data/Plavendo.ini" ] && { echo "--- Plavendo.ini:"; cat "$data/Plavendo.ini"; }
    exit 1
}

# Xvfb picks a free display and writes its number to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

. "$(dirname "$0")/windows.sh"

poll() {
    local end=$((SECONDS + 10))
    while [ $SECONDS -lt $end ]; do
        "$@" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        sleep 0.05
    done
    return 1
}

# 3 x 3, every panel home but the one of (3, 3), which lies in (3, 2) above the empty cell:
# the arrow Up slides it home. Five steps so far; written by another program (no time kept).
python3 - "$data/game.dat" <<'EOF'
import struct, sys
cells = {(col, row): (col, row) for row in range(1, 11) for col in range(1, 11)}
cells[(3, 2)], cells[(3, 3)] = (3, 3), (3, 2)
b = struct.pack('<ii', 3, 3)
b += b''.join(struct.pack('<ii', *cells[(col, row)]) for row in range(1, 11) for col in range(1, 11))
b += struct.pack('<iii', 3, 2, 5)
assert len(b) == 820
open(sys.argv[1], 'wb').write(b)
EOF

(cd / && exec "$program" "-d=$data") >"$work/out.log" 2>&1 &
app_pid=$!

main=$(poll window_named Plavendo) || fail "no window titled Plavendo was mapped"
sleep 0.5
[ -e "$data/Plavendo.ini" ] && fail "Plavendo.ini was written before anything changed"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --window "$main" ctrl+o
sleep 0.5
xdotool key --window "$main" Up
result=$(poll window_named 完成！！！) || fail "the result dialog did not open"
grep -qx '3x3=[1-9][0-9]*' "$data/Plavendo.ini" 2>/dev/null || fail "no best time for 3x3 in Plavendo.ini"
grep -qx '\[BestTime\]' "$data/Plavendo.ini" || fail "no [BestTime] section in Plavendo.ini"
ms=$(sed -n 's/^3x3=//p' "$data/Plavendo.ini")
[ "$ms" -lt 60000 ] || fail "the time $ms ms is not that of a loaded game started at 0:00"
xdotool windowfocus --sync "$result" key Return
sleep 0.3
window_named 完成！！！ >/dev/null && fail "OK did not close the result"

kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=
echo "PASS: best time $ms ms"
