#!/usr/bin/env bash
# The real program with hover on, on its own Xvfb: the saved 4 x 4 game of line_slide.sh (its
# empty cell at the left end of the bottom row, the three panels of that row one cell right of
# home), loaded with Ctrl+O. The pointer goes over the strip, then over the row's panels from
# left to right: each cell entered slides its panel home, as a click on it would, and the third
# completes the board. The record counts the loaded steps and one step a panel, as three clicks
# would; the pointer over the strip moved nothing.
#
# usage: hover.sh PROGRAM
# PLAVENDO_TRACE tells the script when each slide has landed.
set -u

program=$(realpath "$1")
. "$(dirname "$0")/common.sh" Xvfb xdotool python3

. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"
no_window_named() { ! window_named "$1" >/dev/null; }

loaded_steps=20
mkdir -p "$work/data"
python3 - "$work/data" "$loaded_steps" <<'PY'
import struct, sys
folder, steps = sys.argv[1], int(sys.argv[2])
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 4, 4, 1, 0, 0, 0x008000, 0x0000FF, 6, 0, 0, 0)
open(folder + '/Plavendo.dat', 'wb').write(b)
cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
for x in (4, 3, 2):
    cells[(x, 4)] = (x - 1, 4)
cells[(1, 4)] = (4, 4)
g = struct.pack('<ii', 4, 4)
g += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
g += struct.pack('<iii', 1, 4, steps)
open(folder + '/game.dat', 'wb').write(g)
open(folder + '/Plavendo.ini', 'w').write('[Options]\nhover=true\n')
PY

start_program "$work/data"
# Where the window system gives no way to ask, the trace says when keys reach the game.
poll grep -q " active$" "$work/trace" || fail "the window never became active"
xdotool key ctrl+o
eval "$(xdotool getwindowgeometry --shell "$main")"
# The board lies at the bottom of the client area, 4 x 100 pixels each way; the strip is above.
row=$((Y + HEIGHT - 50))
strip=$((Y + HEIGHT - 400 - 12))
# Over the strip and into the first panel of the row, until the loaded game takes the pointer:
# the strip moves nothing, and the panel entered slides home.
entered_first() {
    xdotool mousemove $((X + 150)) "$strip" mousemove $((X + 150)) "$row"
    grep -q " landed$" "$work/trace"
}
poll entered_first || fail "entering the row's first panel slid nothing"
traced landed 1 || fail "the pointer over the strip, or one cell entered, slid more than once"
xdotool mousemove $((X + 150)) "$strip"
sleep 0.3
traced landed 1 || fail "the pointer over the strip moved a panel"
for i in 2 3; do
    xdotool mousemove $((X + i * 100 + 50)) "$row"
    poll traced landed "$i" || fail "entering the cell of panel $i slid nothing"
    # Within the cell the pointer moves on; the panel it has just moved is not moved again.
    xdotool mousemove $((X + i * 100 + 60)) $((row + 10))
done
result=$(poll window_named '完成！！！') || fail "three panels entered did not complete the board"
traced landed 3 || fail "not one slide a panel entered"
xdotool windowfocus --sync "$result" key Return
poll no_window_named '完成！！！' || fail "Return did not close the result"
# The 4 x 4 entry of score.dat: the ninth of the 64 sizes.
record=$(python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read(), 9 * 4)[0])" "$work/data/score.dat")
[ "$record" = $((loaded_steps + 3)) ] || fail "the 4 x 4 record is $record, not $loaded_steps + 3"
kill -TERM "$app_pid"
wait "$app_pid"
rc=$?
app_pid=
[ "$rc" = 0 ] || fail "SIGTERM ended the program with $rc"
echo "PASS: three panels entered by the pointer slid home one step each, record $record"
