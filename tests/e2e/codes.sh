#!/usr/bin/env bash
# A puzzle code carried from one program to another, on its own Xvfb:
#   copy   a 4 x 4 game started with F2; Ctrl+Shift+C puts its code on the clipboard, read back
#          with xclip while the program still owns it
#   paste  a second program, its own data folder set for 3 x 3, takes the code typed into
#          問題コードで開始… (Ctrl+Shift+V); saved with Ctrl+S, game.dat holds the 4 x 4 position
#          the code names, at 0 steps
#   solve  plavendo-solve gives the code the same length as the board line of that game.dat
#
# usage: codes.sh PROGRAM SOLVER
set -u

program=$(realpath "$1")
solver=$(realpath "$2")
. "$(dirname "$0")/common.sh" Xvfb xdotool xclip python3

. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"

no_window_named() { ! window_named "$1" >/dev/null; }

# NX x NY number panels, no shown shuffle, no music or effect.
make_settings() {
    python3 - "$@" <<'EOF'
import struct, sys
out, nx, ny = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, nx, ny, 1, 0, 0, 0x008000, 0x0000FF, 7, 0, 0, 0)
open(out, 'wb').write(b)
EOF
}

# Starts the program in the fresh data folder $1 with an NX x NY board; waits for its window
# and gives it the keyboard.
start() {
    rm -rf "$1" "$work/trace"
    mkdir -p "$1"
    make_settings "$1/Plavendo.dat" "$2" "$3"
    start_program "$1"
}

stop() {
    kill -TERM "$app_pid" 2>/dev/null
    wait "$app_pid"
    app_pid=
}

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
has_code() { code=$(clipboard) && [ -n "$code" ]; }

case=copy
start "$work/first" 4 4
xdotool key F2
poll traced ready || fail "F2 started no game"
printf '' | xclip -i -selection clipboard
xdotool key ctrl+shift+c
code=
poll has_code || fail "Ctrl+Shift+C put nothing on the clipboard"
[[ "$code" =~ ^P44[0-9A-HJKMNP-TV-Z]+$ ]] || fail "the clipboard holds '$code', not a 4 x 4 code"
stop
echo "PASS: $case ($code)"

case=paste
start "$work/second" 3 3
xdotool key ctrl+shift+v
dialog=$(poll window_named 問題コードで開始) || fail "Ctrl+Shift+V opened no dialog"
xdotool windowfocus --sync "$dialog" type --delay 20 "$code"
xdotool key Return
poll no_window_named 問題コードで開始 || fail "Return did not take the code"
xdotool windowfocus --sync "$main" key ctrl+s
question=$(poll window_named 情報) || fail "Ctrl+S asked nothing: no game from the code"
# いいえ has the focus; Tab moves it to OK, Space presses it.
xdotool windowfocus --sync "$question" key Tab space
poll test -s "$work/second/game.dat" || fail "the save wrote no game.dat"
poll no_window_named 情報 || fail "the save question stayed open"
stop
# The position in game.dat, against the code read back by the solver's --code: the canonical
# code of the saved board is the one copied.
board=$(python3 - "$work/second/game.dat" <<'EOF'
import struct, sys
b = open(sys.argv[1], 'rb').read()
assert len(b) == 820, f'game.dat has {len(b)} bytes'
nx, ny = struct.unpack_from('<ii', b, 0)
cells = [struct.unpack_from('<ii', b, 8 + 8 * i) for i in range(100)]
ex, ey, steps = struct.unpack_from('<iii', b, 808)
assert (nx, ny) == (4, 4), f'the saved board is {nx} x {ny}'
assert steps == 0, f'the saved game has {steps} steps'
def number(x, y):
    if (x, y) == (ex, ey):
        return 0
    hx, hy = cells[(y - 1) * 10 + x - 1]
    return (hy - 1) * nx + hx
print(nx, ny, *(number(x, y) for y in range(1, ny + 1) for x in range(1, nx + 1)))
EOF
) || fail "game.dat is not the saved 4 x 4 game: $board"
saved_code=$(echo "$board" | XDG_CACHE_HOME="$work/cache" "$solver" --code | awk '{print $NF}')
[ "$saved_code" = "$code" ] || fail "game.dat holds the board of $saved_code, not of $code"
echo "PASS: $case ($board)"

case=solve
read -r by_board _ < <(echo "$board" | XDG_CACHE_HOME="$work/cache" "$solver")
read -r by_code _ < <(echo "$code" | XDG_CACHE_HOME="$work/cache" "$solver")
[ "${by_board:-0}" -gt 0 ] || fail "plavendo-solve gave no length for $board"
[ "$by_code" = "$by_board" ] || fail "the code gives $by_code, the board line $by_board"
echo "PASS: $case ($by_code steps)"
