#!/usr/bin/env bash
# The real program played from the keyboard alone, on its own Xvfb:
#   loaded  a saved 3 x 3 game, one move from done, loaded with Ctrl+O; a move, Ctrl+Z to take
#           it back, and the arrow that completes it: the record counts the move taken back,
#           and the best time lands in Plavendo.ini, which nothing wrote before
#   busy    keys pressed during the start pause play nothing once the game runs; a key after
#           it slides a panel
#
# usage: keyboard.sh PROGRAM
# PLAVENDO_TRACE tells the script when a game is ready and when a slide has landed.
set -u

program=$(realpath "$1")
SKIP=77
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit $SKIP; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
case=
cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $case: $*"
    [ -s "$work/out.log" ] && { echo "--- program output:"; cat "$work/out.log"; }
    [ -f "$work/data/Plavendo.ini" ] && { echo "--- Plavendo.ini:"; cat "$work/data/Plavendo.ini"; }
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

# A sanitized build is many times slower; give it longer.
poll_seconds=15
[ -n "${ASAN_OPTIONS:-}" ] && poll_seconds=120
poll() {
    local end=$((SECONDS + poll_seconds))
    while [ $SECONDS -lt $end ]; do
        "$@" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        sleep 0.02
    done
    return 1
}

# Whether trace event $1 has been seen exactly ${2:-1} times.
traced() { [ "$(grep -c " $1\$" "$work/trace" 2>/dev/null)" = "${2:-1}" ]; }

# 3 x 3 number panels, no shown shuffle, no music or effect.
make_settings() {
    python3 - "$1" <<'EOF'
import struct, sys
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 3, 3, 1, 0, 1, 0x008000, 0x0000FF, 2, 0, 0, 0)
open(sys.argv[1], 'wb').write(b)
EOF
}

# A 3 x 3 game of $2 steps whose empty cell is one above its home (column 3, row 2).
make_game() {
    python3 - "$1" "$2" <<'EOF'
import struct, sys
cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
cells[(3, 2)], cells[(3, 3)] = cells[(3, 3)], cells[(3, 2)]
b = struct.pack('<ii', 3, 3)
b += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
b += struct.pack('<iii', 3, 2, int(sys.argv[2]))
open(sys.argv[1], 'wb').write(b)
EOF
}

# The step record of the 3 x 3 board in score.dat.
record_3x3() { python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read())[0])" "$work/data/score.dat"; }

# Starts the program in a fresh data folder; waits for its window and gives it the keyboard.
start() {
    rm -rf "$work/data" "$work/trace"
    mkdir -p "$work/data"
    make_settings "$work/data/Plavendo.dat"
    [ $# -gt 0 ] && make_game "$work/data/game.dat" "$1"
    PLAVENDO_TRACE="$work/trace" "$program" "-d=$work/data" >"$work/out.log" 2>&1 &
    app_pid=$!
    main=$(poll window_named Plavendo) || fail "no window titled Plavendo was mapped"
    poll traced first-paint || fail "the window was never painted"
    xdotool windowfocus --sync "$main" || fail "the window did not take the focus"
}

stop() {
    kill -TERM "$app_pid" 2>/dev/null
    wait "$app_pid"
    app_pid=
}

# Presses key $1, then waits until slide number $2 has landed.
slide() {
    xdotool key "$1"
    poll traced landed "$2" || fail "$1 did not land slide $2"
}

case=loaded
start 10
[ -e "$work/data/Plavendo.ini" ] && fail "Plavendo.ini was written before anything changed"
xdotool key ctrl+o
sleep 0.5                  # the load has no trace of its own
slide Down 1               # the panel above the gap comes down: 11
slide ctrl+z 2             # and goes back up, counted: 12
xdotool key Up             # the panel below the gap goes up: done in 13
poll window_named '完成！！！' >/dev/null || fail "no result after the completing key"
[ "$(record_3x3)" = 13 ] || fail "the record is $(record_3x3), not 13"
grep -qx '\[BestTime\]' "$work/data/Plavendo.ini" 2>/dev/null || fail "no [BestTime] in Plavendo.ini"
ms=$(sed -n 's/^3x3=//p' "$work/data/Plavendo.ini")
[ -n "$ms" ] && [ "$ms" -gt 0 ] || fail "no best time for 3x3 in Plavendo.ini"
[ "$ms" -lt 60000 ] || fail "the time $ms ms is not that of a loaded game started at 0:00"
# The result's OK has the focus; Return presses it.
xdotool key Return
sleep 0.3
window_named '完成！！！' >/dev/null && fail "Return did not close the result"
stop
echo "PASS: $case"

case=busy
start
xdotool key F2
xdotool key --delay 30 Right Left Up Down Right Left Up Down
traced ready 0 || fail "the keys were not all pressed during the pause"
poll traced ready || fail "the game did not start"
sleep 0.5
traced click 0 || fail "a key pressed during the pause moved a panel"
# Right slides the panel left of the gap; where there is none, Left the one right of it.
xdotool key Right
sleep 0.5
traced click 0 && xdotool key Left
poll traced landed || fail "no key moved a panel after the pause"
stop
echo "PASS: $case"
