#!/usr/bin/env bash
# The real program finishing a game by one line slide, on its own Xvfb: a saved 4 x 4 game whose
# empty cell is at the left end of the bottom row, the three panels of that row one cell to the
# right of home, loaded with Ctrl+O; one click on the rightmost panel slides all three home as
# one strip and completes the board. The result is closed, and the record counts the loaded
# steps and one step a panel.
#
# usage: line_slide.sh PROGRAM
# PLAVENDO_TRACE tells the script when the slide has landed.
set -u

program=$(realpath "$1")
. "$(dirname "$0")/common.sh" Xvfb xdotool import compare python3

. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"
no_window_named() { ! window_named "$1" >/dev/null; }

# 4 x 4 number panels of 100 pixels (size index 0) at speed 2, so that the slide is drawn in
# frames; no shown shuffle, no music or effect. The saved game is at 20 steps.
loaded_steps=20
mkdir -p "$work/data"
python3 - "$work/data" "$loaded_steps" <<'PY'
import struct, sys
folder, steps = sys.argv[1], int(sys.argv[2])
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 4, 4, 1, 0, 0, 0x008000, 0x0000FF, 2, 0, 0, 0)
open(folder + '/Plavendo.dat', 'wb').write(b)
cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
for x in (4, 3, 2):
    cells[(x, 4)] = (x - 1, 4)
cells[(1, 4)] = (4, 4)
g = struct.pack('<ii', 4, 4)
g += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
g += struct.pack('<iii', 1, 4, steps)
open(folder + '/game.dat', 'wb').write(g)
PY

start_program "$work/data"

import -window "$main" "$work/idle.png" || fail "no picture of the window before the load"
xdotool key ctrl+o
shows_other() {
    import -window "$main" "$work/now.png" 2>/dev/null &&
        [ "$(compare -metric AE "$work/idle.png" "$work/now.png" null: 2>&1)" != 0 ]
}
poll shows_other || fail "Ctrl+O loaded no game"

# The board lies at the bottom of the client area, 4 x 100 pixels each way; the rightmost
# panel of the bottom row is three cells from the empty cell.
eval "$(xdotool getwindowgeometry --shell "$main")"
cx=$((X + 3 * 100 + 50)) cy=$((Y + HEIGHT - 50))
xdotool mousemove "$cx" "$cy" click 1
poll traced landed || fail "the click at $cx, $cy landed no slide"
result=$(poll window_named '完成！！！') || fail "one click on the row's far panel did not complete the board"
traced landed 1 || fail "the line came home in more than one slide"
# The result's OK has the focus; Return presses it, once the result holds the keyboard (the
# window is mapped before the toolkit has made it active, and a key sent in between goes to the
# main window).
xdotool windowfocus --sync "$result" key Return
poll no_window_named '完成！！！' || fail "Return did not close the result"
# The 4 x 4 entry of score.dat: the ninth of the 64 sizes (row NY = 3 first, within it NX = 3).
record=$(python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read(), 9 * 4)[0])" "$work/data/score.dat")
[ "$record" = $((loaded_steps + 3)) ] || fail "the 4 x 4 record is $record, not $loaded_steps + 3"
kill -TERM "$app_pid"
wait "$app_pid"
rc=$?
app_pid=
[ "$rc" = 0 ] || fail "SIGTERM ended the program with $rc"
echo "PASS: a loaded 4 x 4 game finished by one line slide of three panels, record $record"
