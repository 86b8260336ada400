#!/usr/bin/env bash
# The history of the real program, on its own Xvfb: three saved 3 x 3 games, each one move from
# done, loaded and finished; a game saved (which ends nothing) in between; the database read with
# the sqlite3 command afterwards; then the 成績 window opened from the menu bar.
#
# usage: history.sh PROGRAM
# PLAVENDO_SHOTS=FOLDER keeps a screenshot of the 成績 window there.
set -u

program=$(realpath "$1")
. "$(dirname "$0")/common.sh" Xvfb xdotool import python3 sqlite3
screen=1280x1024x24
. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"

# 3 x 3 number panels, the fastest slides, no shown shuffle, no music or effect.
make_settings() {
    python3 - "$1" <<'PY'
import struct, sys
b = bytearray(800)
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 3, 3, 1, 0, 0, 0x008000, 0x0000FF, 7, 0, 0, 0)
open(sys.argv[1], 'wb').write(b)
PY
}

# A saved 3 x 3 game at 10 steps, its gap one cell above home: Up finishes it in 11.
make_game() {
    python3 - "$1" <<'PY'
import struct, sys
cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
cells[(3, 2)], cells[(3, 3)] = cells[(3, 3)], cells[(3, 2)]
b = struct.pack('<ii', 3, 3)
b += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
b += struct.pack('<iii', 3, 2, 10)
open(sys.argv[1], 'wb').write(b)
PY
}

db="$work/data/Plavendo.sqlite"
no_window_named() { ! window_named "$1" >/dev/null; }
rows() { sqlite3 "$db" "SELECT COUNT(*) FROM solves" 2>/dev/null; }

mkdir -p "$work/data"
make_settings "$work/data/Plavendo.dat"
# PLAVENDO_ENGLISH=1 plays it in English, for a look at the window in that language.
done_title='完成！！！' info_title=情報 stats_title=成績
if [ -n "${PLAVENDO_ENGLISH:-}" ]; then
    printf '[Options]\nlanguage=en\n' >"$work/data/Plavendo.ini"
    done_title='Complete!!!' info_title=Information stats_title=Statistics
fi
start_program "$work/data"
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y

case=finished
for n in 1 2 3; do
    make_game "$work/data/game.dat"
    import -window "$main" "$work/idle.png" || fail "no picture of the window before load $n"
    xdotool key ctrl+o
    poll traced landed $((n - 1)) || fail "slides before load $n"
    sleep 0.3
    xdotool key Up
    result=$(poll window_named "$done_title") || fail "game $n did not complete"
    [ "$(rows)" = "$n" ] || fail "after game $n the history holds $(rows) rows"
    xdotool windowfocus --sync "$result" key Return
    poll no_window_named "$done_title" || fail "Return did not close result $n"
    xdotool windowfocus --sync "$main" || fail "the window did not take the focus back"
done
echo "PASS: $case"

case=saved
xdotool key F2
poll traced ready || fail "F2 started no game"
xdotool key ctrl+s
question=$(poll window_named "$info_title") || fail "Ctrl+S asked nothing"
xdotool windowfocus --sync "$question" key Tab space
poll no_window_named "$info_title" || fail "the save question stayed open"
sleep 0.3
[ "$(rows)" = 3 ] || fail "a saved game was stored: $(rows) rows"
echo "PASS: $case"

case=database
# The shortest is stored where the solver had it by the game's end: a slow build (the
# sanitizers) may still be making its tables at the first, which then has none.
fields=$(sqlite3 "$db" "SELECT DISTINCT width || 'x' || height, result, steps, start_steps, from_load, IFNULL(optimal, 1) FROM solves")
[ "$fields" = "3x3|solved|11|10|1|1" ] ||
    fail "the rows are not three loaded solves in 11 of a shortest 1: $(sqlite3 "$db" 'SELECT * FROM solves')"
# One press on column 3, row 3 (the gap's home), a moment after the load.
[ "$(sqlite3 "$db" "SELECT COUNT(*) FROM solves WHERE moves GLOB '33[0-9a-z]*' AND moves NOT LIKE '% %'")" = 3 ] ||
    fail "the strokes are not one press on 3, 3: $(sqlite3 "$db" 'SELECT moves FROM solves')"
echo "PASS: $case"

case=window
# 成績 is the menu bar's item right of ハイスコア: ファイル opened by a click, then the keys walk
# right over 設定 and ハイスコア to it (完成図 is closed while no game runs).
xdotool mousemove $((mx + 20)) $((my + 9)) click 1
poll menu_open >/dev/null || fail "the ファイル menu did not open"
# The menu is mapped a moment before it takes keys, longer in a slow (sanitized) build.
sleep 0.5
xdotool key --delay 150 Right Right Right Return
stats=$(poll window_named "$stats_title") || {
    import -window root "$PWD/history-window.png"
    fail "成績 opened no window (the screen is in history-window.png)"
}
if [ -n "${PLAVENDO_SHOTS:-}" ]; then
    sleep 0.5
    import -window root "$PLAVENDO_SHOTS/history-stats.png"
fi
echo "PASS: $case"
