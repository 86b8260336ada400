#!/usr/bin/env bash
# Makes docs/number-colors-{plain,fringe,rows,columns}.png: one 5 x 5 game of number panels in
# play in each colour scheme, on an Xvfb of its own. Every picture shows the same position, its
# top row and left column already solved, taken from a puzzle code typed into 問題コードで開始.
# Run it again after any change of the number panels' look.
# usage: scripts/number_colors_screenshots.sh [PROGRAM [DISPLAY_NUMBER]]   (build/plavendo, any free)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/plavendo}")
display_number=${2:-}
code=P55000000A3T1KY57RXM5C
for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "number_colors_screenshots: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

if [ -n "$display_number" ]; then
    Xvfb ":$display_number" -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    display=$display_number
    sleep 1
else
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 20 display <&3 || { echo "number_colors_screenshots: Xvfb did not start" >&2; exit 1; }
fi
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

visible() {
    local w
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do echo "$w"; return 0; done
    return 1
}
wait_for() {
    local w
    for _ in $(seq 200); do w=$(visible "$1") && { echo "$w"; return 0; }; sleep 0.05; done
    echo "number_colors_screenshots: no window $1" >&2
    return 1
}

for scheme in plain fringe rows columns; do
    data="$work/$scheme"
    mkdir -p "$data"
    # 5 x 5 numbers of the middle size, black frames on a green empty cell, no sound.
    python3 - "$data/Plavendo.dat" <<'PY'
import struct, sys
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 5, 5, 1, 0, 1, 0x008000, 0x000000, 7, 0, 0, 0)
open(sys.argv[1], 'wb').write(b)
PY
    printf '[Options]\nnumberColors=%s\n' "$scheme" >"$data/Plavendo.ini"
    XDG_CACHE_HOME="$work/cache" "$program" "-d=$data" >"$work/game.log" 2>&1 &
    app_pid=$!
    main=$(wait_for Plavendo) || { cat "$work/game.log" >&2; exit 1; }
    sleep 0.5
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+shift+v
    dialog=$(wait_for 問題コードで開始)
    xdotool windowfocus --sync "$dialog" type --delay 20 "$code"
    xdotool key Return
    sleep 1.5
    out="docs/number-colors-$scheme.png"
    import -window "$main" "$out"
    echo "number_colors_screenshots: wrote $out"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
done
