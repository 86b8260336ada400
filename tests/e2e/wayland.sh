#!/usr/bin/env bash
# The real program under a Wayland compositor of its own: weston with its X11 backend, inside
# the test's own Xvfb, so that xdotool's keys and clicks reach weston and through it the game.
# The game is given no X display, so it runs on the toolkit's Wayland platform; the X windows
# are weston's, and the game's state is read from its trace and its files.
#   loaded  a saved 3 x 3 game, one move from done, loaded with Ctrl+O and finished by keys
#           (a move, Ctrl+Z, the completing arrow); the record counts the move taken back and
#           Return closes the result
#   busy    keys pressed during the start pause play nothing once the game runs (the key-age
#           filter on the compositor's clock); a key after it slides a panel
#   answer  a question answered with Return (Ctrl+R, いいえ), then H as soon as the window is
#           active again: the hint slides a panel, however late the compositor gave the keyboard
#           back (weston fades a closed window out for about a second, and keys typed meanwhile
#           go to no window at all)
#   shown   once a shown shuffle has ended the board shows the shuffled panels, not the board
#           from before, and a slide after it shows too
# Each case ends the program with SIGTERM, which must give exit code 0. Screenshots of the game
# and of the result dialog are left in the current folder as wayland-*.png.
#
# usage: wayland.sh PROGRAM
set -u

program=$(realpath "$1")
SKIP=77
for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit $SKIP; }
done
command -v weston >/dev/null || { echo "SKIP: weston is not installed (scripts/setup installs it)"; exit $SKIP; }

work=$(mktemp -d)
xvfb_pid=
weston_pid=
app_pid=
case=start
. "$(dirname "$0")/../stop_started.sh"
cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null
    stop_started "$xvfb_pid" "$weston_pid"
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $case: $*"
    import -window root "$PWD/wayland-fail.png" 2>/dev/null && echo "(the screen is in wayland-fail.png)"
    [ -s "$work/out.log" ] && { echo "--- program output:"; cat "$work/out.log"; }
    exit 1
}

. "$(dirname "$0")/own_display.sh"

# CI runs as root with no runtime folder; the compositor's socket needs one, private.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
socket=plavendo-test
weston --backend=x11-backend.so --width=900 --height=760 --socket=$socket --idle-time=0 \
    --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "SKIP: weston could not start here (its log follows)"
    tail -n 20 "$work/weston.log"
    exit $SKIP
fi
# The keys go to the X window under the pointer: weston's output.
xdotool mousemove 450 380

traced() { [ "$(grep -c " $1\$" "$work/trace" 2>/dev/null)" = "${2:-1}" ]; }
landed_any() { grep -q ' landed$' "$work/trace" 2>/dev/null; }

# The files: NX x NY number panels at speed 2, no music or effect, no shown shuffle unless
# "shown"; with "game", a saved game at 10 steps with the empty cell one above its home.
make_data() {
    python3 - "$work/data" "$@" <<'PY'
import struct, sys
folder, nx, ny = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
b = bytearray(800)
shown = 1 if 'shown' in sys.argv[4:] else 0
struct.pack_into('<iiBB2xiIIiBBB', b, 0, nx, ny, 1, 0, 0, 0x008000, 0x0000FF, 2, 0, 0, shown)
open(folder + '/Plavendo.dat', 'wb').write(b)
if 'game' in sys.argv[4:]:
    cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
    gap = (nx, ny - 1)
    cells[(nx, ny)], cells[gap] = cells[gap], cells[(nx, ny)]
    g = struct.pack('<ii', nx, ny)
    g += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
    g += struct.pack('<iii', gap[0], gap[1], 10)
    open(folder + '/game.dat', 'wb').write(g)
PY
}

record_3x3() { python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read())[0])" "$work/data/score.dat" 2>/dev/null; }
record_is() { [ "$(record_3x3)" = "$1" ]; }

# Starts the program on the compositor, without an X display, in a fresh data folder.
start() {
    rm -rf "$work/data" "$work/trace"
    mkdir -p "$work/data"
    make_data "$@"
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=$socket XDG_CACHE_HOME="$work/cache" \
        PLAVENDO_TRACE="$work/trace" "$program" "-d=$work/data" >"$work/out.log" 2>&1 &
    app_pid=$!
    poll traced first-paint || fail "the window was never painted"
    # Keys typed before the compositor has given the window the keyboard are lost; a slow
    # (sanitized) build may be painted well before that.
    poll grep -q ' active$' "$work/trace" || fail "the window never got the keyboard"
}

stop() {
    kill -TERM "$app_pid"
    wait "$app_pid"
    local rc=$?
    app_pid=
    [ "$rc" = 0 ] || fail "SIGTERM ended the program with exit code $rc, not 0"
}

case=loaded
start 3 3 game
xdotool key ctrl+o
# The load is handled before the keys after it: they are queued in order.
xdotool key Down
poll traced landed 1 || fail "Down after Ctrl+O slid no panel (no game loaded?)"
import -window root "$PWD/wayland-game.png"
xdotool key ctrl+z
poll traced landed 2 || fail "Ctrl+Z took no move back"
xdotool key Up
# The record is written as the result opens.
poll record_is 13 || fail "the record is '$(record_3x3)', not 13, after the completing key"
sleep 0.3
import -window root "$PWD/wayland-result.png"
xdotool key Return
# Return pressed OK: the loop runs again and SIGTERM ends the program at once.
stop
echo "PASS: $case"

case=busy
start 3 3
xdotool key F2
xdotool key --delay 30 Right Left Up Down Right Left Up Down
traced ready 0 || fail "the keys were not all pressed during the pause"
poll traced ready || fail "the game did not start"
sleep 1
traced click 0 || fail "a key pressed during the pause moved a panel"
xdotool key Right Left
poll landed_any || fail "no key moved a panel after the pause"
stop
echo "PASS: $case"

case=answer
start 3 3
xdotool key F2
poll traced ready || fail "the game did not start"
xdotool key ctrl+r
sleep 0.8
xdotool key Return
# The question took the keyboard and gave it back: the window is active again.
poll traced active 2 || fail "the window was not made active again after the question"
xdotool key h
poll traced landed || fail "H pressed once the window was active again slid no panel"
stop
echo "PASS: $case"

case=shown
# What changed between two screens, below weston's panel and its clock: the height of the
# changed part. The strip's labels (steps, time) are lower than a panel.
changed_height() {
    convert "$1" "$2" -crop +0+40 -compose difference -composite -threshold 0 -trim \
        -format '%h' info: 2>/dev/null
}
strip_height=25
start 10 10 shown
import -window root "$work/before.png"
xdotool key F2
poll traced ready || fail "the shuffle did not end"
sleep 0.5
import -window root "$work/shuffled.png"
cp "$work/shuffled.png" "$PWD/wayland-shuffled.png"
[ "$(changed_height "$work/before.png" "$work/shuffled.png")" -gt $strip_height ] ||
    fail "after the shown shuffle the board looks as before it (wayland-shuffled.png)"
for key in Right Left Up Down; do
    xdotool key $key
    sleep 0.3
    traced click && break
done
poll traced landed || fail "no key moved a panel after the shown shuffle"
sleep 0.3
import -window root "$work/slid.png"
[ "$(changed_height "$work/shuffled.png" "$work/slid.png")" -gt $strip_height ] ||
    fail "a slide after the shown shuffle does not show"
stop
echo "PASS: $case"
