#!/usr/bin/env bash
# Makes docs/screenshot.png: the game in play on an Xvfb of its own, a 4 x 4 board of the
# project's own picture shuffled with a few panels moved, the frames on every panel not yet home
# and the strip with the steps and the time. Run it again after any change of look.
# usage: scripts/make_screenshot.sh [PROGRAM [OUTPUT]]   (build/plavendo, docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/plavendo}")
output=${2:-docs/screenshot.png}
picture=$(dirname "$program")/media/花.bmp
for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "make_screenshot: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
[ -f "$picture" ] || { echo "make_screenshot: no picture at $picture (build first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The settings: a 4 x 4 board of the default picture in the colours a first start gives (black
# frames, a green empty cell), the shuffle not shown (so the board is ready at once), no sound.
mkdir -p "$work/data/images"
cp "$picture" "$work/data/images/花.bmp"
python3 - "$work/data/Plavendo.dat" "$work/data/images/花.bmp" <<'PY'
import struct, sys
out, image = sys.argv[1], sys.argv[2].encode('cp932')  # stored paths are code page 932
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 4, 4, 0, 0, 1, 0x008000, 0x000000, 2, 0, 0, 0)
b[31] = len(image)
b[32:32 + len(image)] = image
open(out, 'wb').write(b)
PY

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "make_screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

"$program" "-d=$work/data" >"$work/game.log" 2>&1 &
app_pid=$!
main=
for _ in $(seq 600); do
    for w in $(xdotool search --onlyvisible --name '^Plavendo$' 2>/dev/null); do main=$w; done
    [ -n "$main" ] && break
    sleep 0.05
done
[ -n "$main" ] || { xdotool search --name "" getwindowname %@ >&2 || true; cat "$work/game.log" >&2; echo "make_screenshot: no main window" >&2; exit 1; }
sleep 0.5
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key F2
sleep 2  # the one-second pause and the shuffle
# A few moves, as a player makes them; each key slides a panel when one lies that way.
for key in Left Up Right Down Left Up Left; do
    xdotool key "$key"
    sleep 0.4
done
sleep 4  # the clock shows some seconds of play
import -window "$main" "$output"
echo "make_screenshot: wrote $output"
