#!/usr/bin/env bash
# The real program played without sight, on a display and a session bus of its own with the
# desktop's accessibility bus on it: screen_reader_play.py starts a 3 x 3 game by the menu item's
# action, reads the board's cells, presses them to the end and reads the result's window, all
# through the accessibility tree (AT-SPI), as a screen reader does.
#
# usage: screen_reader.sh PROGRAM SOLVER
set -u

program=$(realpath "$1")
solver=$(realpath "$2")
launcher=/usr/libexec/at-spi-bus-launcher
. "$(dirname "$0")/common.sh" Xvfb xdotool dbus-run-session "$launcher"

# The accessibility bus lives on a session bus: one of this run's own.
if [ -z "${PLAVENDO_ON_OWN_BUS:-}" ]; then
    rm -rf "$work"
    PLAVENDO_ON_OWN_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

# Debian's python3 carries the bindings; another python3 first on the PATH may not.
reader=
for python in python3 /usr/bin/python3; do
    "$python" -c 'import pyatspi' 2>/dev/null && { reader=$python; break; }
done
[ -n "$reader" ] || { echo "SKIP: no python3 with pyatspi (scripts/setup installs python3-pyatspi)"; exit $SKIP; }

. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"

"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

case=played
mkdir -p "$work/data"
# 3 x 3 number panels at speed 7, no shown shuffle, no music or effect.
python3 - "$work/data/Plavendo.dat" <<'PY'
import struct, sys
b = bytearray(800)
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 3, 3, 1, 0, 0, 0x008000, 0x0000FF, 7, 0, 0, 0)
open(sys.argv[1], 'wb').write(b)
PY
start_program "$work/data"
"$reader" "$(dirname "$0")/screen_reader_play.py" "$solver" || fail "the game could not be played through the tree"
