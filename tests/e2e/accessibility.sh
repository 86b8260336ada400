#!/usr/bin/env bash
# The real program as a screen reader finds it, on an AT-SPI bus of the script's own (inside
# dbus-run-session, on its own Xvfb): every window it opens (the menus, the dialogs, 完成図, 成績,
# the help pages, the code dialog, the question of 終了 in a game, the result) is walked in the
# desktop tree, and no control there lacks a name, in Japanese and in English. One line per window:
# its title and how many of its controls are named.
#
# usage: accessibility.sh PROGRAM
set -u

program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
bus_launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3

# A session bus of its own first: the accessibility bus is found through it.
if [ -z "${PLAVENDO_A11Y_SESSION:-}" ]; then
    for tool in dbus-run-session xdotool Xvfb; do
        command -v "$tool" >/dev/null ||
            { echo "SKIP: $tool is not installed (scripts/setup installs it)"; exit 77; }
    done
    [ -x "$bus_launcher" ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
    "$python" -c 'import pyatspi' 2>/dev/null ||
        { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
    # The bus daemon complains that a container will not raise its file limit: not a fault.
    PLAVENDO_A11Y_SESSION=1 exec dbus-run-session -- bash "$0" "$@" \
        2> >(grep -v 'Failed to set fd limit' >&2)
fi

. "$here/common.sh"
. "$here/own_display.sh"
. "$here/windows.sh"

"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
trap 'kill "$bus_pid" 2>/dev/null; cleanup' EXIT
# The toolkit asks the session bus for the accessibility bus's address once, at its start.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.05
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# A data folder $1 with a 3 x 3 board of number panels, no shown shuffle, no sound; a saved game
# one move from done (the gap one above its home: Up completes it).
make_data() {
    rm -rf "$1"
    mkdir -p "$1"
    "$python" - "$1" <<'PY'
import struct, sys
folder = sys.argv[1]
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 3, 3, 1, 0, 0, 0x008000, 0x0000FF, 7, 0, 0, 0)
open(folder + '/Plavendo.dat', 'wb').write(b)
cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
cells[(3, 2)], cells[(3, 3)] = cells[(3, 3)], cells[(3, 2)]
g = struct.pack('<ii', 3, 3)
g += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
g += struct.pack('<iii', 3, 2, 4)
open(folder + '/game.dat', 'wb').write(g)
PY
}

# The game in Japanese, then in English, its texts read from the catalogue.
for language in ja en; do
    echo "--- the windows in $([ $language = ja ] && echo Japanese || echo English)"
    make_data "$work/data"
    catalogue=()
    if [ $language = en ]; then
        printf '[Options]\nlanguage=en\n' >"$work/data/Plavendo.ini"
        catalogue=("$here/../../translations/plavendo_en.ts")
    fi
    rm -f "$work/trace"
    start_program "$work/data"
    "$python" "$here/atspi_tree.py" windows "$app_pid" "${catalogue[@]}" ||
        fail "the walk of the windows in $language failed"
    kill -TERM "$app_pid" 2>/dev/null
    wait "$app_pid"
    app_pid=
done
echo "PASS"
