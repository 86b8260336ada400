#!/usr/bin/env bash
# The real program on a screen scaled to 2 (QT_SCALE_FACTOR=2), on an Xvfb of its own large
# enough for the doubled window: a saved 3 x 3 game, twelve moves from done, loaded with Ctrl+O
# and finished by clicks on the panels, each at the middle of its cell in screen pixels; the
# record counts every click. On the way, the board is checked to be drawn in screen pixels:
# a number's edge shows detail finer than a logical pixel.
#
# usage: scaled.sh PROGRAM
# PLAVENDO_TRACE tells the script when a slide has landed.
set -u

program=$(realpath "$1")
. "$(dirname "$0")/common.sh" Xvfb xdotool import compare convert python3

# A display of its own, twice the usual size: 2048 x 1536 screen pixels are 1024 x 768 logical
# ones at the scale of 2.
screen=2048x1536x24
. "$(dirname "$0")/own_display.sh"
export QT_SCALE_FACTOR=2
. "$(dirname "$0")/windows.sh"

# 3 x 3 number panels of 133 logical pixels (size index 0), at speed 7, no shown shuffle, no
# music or effect; a saved game twelve random moves from the complete board. Prints the cells
# to click, in order, to take the moves back: the empty cell's earlier places, last first.
mkdir -p "$work/data"
python3 - "$work/data" <<'PY' >"$work/clicks"
import random, struct, sys
folder = sys.argv[1]
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 3, 3, 1, 0, 0, 0x008000, 0x0000FF, 7, 0, 0, 0)
open(folder + '/Plavendo.dat', 'wb').write(b)
cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
gap, path, rnd = (3, 3), [], random.Random(22)
while len(path) < 12:
    x, y = gap
    to = rnd.choice([c for c in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))
                     if 1 <= c[0] <= 3 and 1 <= c[1] <= 3 and (not path or c != path[-1])])
    cells[gap], cells[to] = cells[to], cells[gap]
    path.append(gap)
    gap = to
g = struct.pack('<ii', 3, 3)
g += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
g += struct.pack('<iii', gap[0], gap[1], 0)
open(folder + '/game.dat', 'wb').write(g)
for x, y in reversed(path):
    print(x, y)
PY

start_program "$work/data"

# The board lies at the bottom of the client area, 3 x 133 logical pixels each way.
board_mid() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    local side=$((133 * 2))
    bx=$X by=$((Y + HEIGHT - 3 * side))
    [ "$WIDTH" -ge $((3 * side)) ] || fail "the window is $WIDTH screen pixels wide, less than the board at the scale of 2"
    cx=$((bx + ($1 - 1) * side + side / 2)) cy=$((by + ($2 - 1) * side + side / 2))
}

import -window "$main" "$work/idle.png" || fail "no picture of the window before the load"
xdotool key ctrl+o
shows_other() {
    import -window "$main" "$work/now.png" 2>/dev/null &&
        [ "$(compare -metric AE "$work/idle.png" "$work/now.png" null: 2>&1)" != 0 ]
}
poll shows_other || fail "Ctrl+O loaded no game"

# Panel 1 at home, top left: pairs of neighbouring screen pixels inside one logical pixel that
# differ. A board drawn at one pixel a logical pixel and doubled has none.
board_mid 1 1
import -window root -crop "$((133 * 2))x$((133 * 2))+$bx+$by" "$work/cell.png" ||
    fail "no picture of the board"
finer=$(convert "$work/cell.png" -depth 8 rgb:- | python3 -c '
import sys
data, side = sys.stdin.buffer.read(), 266
px = lambda x, y: data[(y * side + x) * 3:(y * side + x) * 3 + 3]
print(sum(px(x, y) != px(x + 1, y) for y in range(side) for x in range(0, side - 1, 2)))')
[ "$finer" -ge 8 ] || fail "the number is drawn in blocks of 2 x 2 screen pixels ($finer finer pairs)"

n=0
while read -r col row; do
    n=$((n + 1))
    window_named '完成！！！' >/dev/null && fail "complete after $((n - 1)) of 12 clicks"
    board_mid "$col" "$row"
    xdotool mousemove "$cx" "$cy" click 1
    poll traced landed "$n" || fail "the click on ($col, $row) at $cx, $cy did not land slide $n"
done <"$work/clicks"
poll window_named '完成！！！' >/dev/null || fail "not complete after 12 clicks"
record=$(python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read())[0])" "$work/data/score.dat")
[ "$record" = 12 ] || fail "the record is $record, not 12"
kill -TERM "$app_pid"
wait "$app_pid"
rc=$?
app_pid=
[ "$rc" = 0 ] || fail "SIGTERM ended the program with $rc"
echo "PASS: a loaded game finished by 12 clicks at the scale of 2 ($finer finer pixel pairs in panel 1)"
