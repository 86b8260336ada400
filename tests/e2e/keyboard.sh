#!/usr/bin/env bash
# The real program played from the keyboard, on its own Xvfb:
#   loaded  a saved 3 x 3 game, one move from done, loaded with Ctrl+O; a move, Ctrl+Z to take
#           it back, and the arrow that completes it: the record counts the move taken back,
#           and the best time lands in Plavendo.ini, which nothing wrote before
#   busy    keys pressed during the start pause play nothing once the game runs; a key after
#           it slides a panel
#   hints   a saved 4 x 4 game finished by H (ヒント) alone, in exactly the shortest count
#           that plavendo-solve gives for it
#   solve   a saved 10 x 10 game finished by 操作 → 最後まで解く
#   stopped Ctrl+R pressed while 最後まで解く plays stops it and asks its question at once
#   peeked  a 3 x 3 game saved at once, its shortest way shown (操作 → 最短手順を見る), loaded
#           and finished by that way's keys: helped, so neither score.dat nor Plavendo.ini
#           keeps a record
#   cursor  a saved 3 x 3 game one move from done, finished with the focus cursor: Tab to the
#           board, Shift+Down from the empty cell onto the panel below it, Space; the mark shows
#
# usage: keyboard.sh PROGRAM SOLVER
# PLAVENDO_TRACE tells the script when a game is ready and when a slide has landed.
set -u

program=$(realpath "$1")
solver=$(realpath "$2")
. "$(dirname "$0")/common.sh" Xvfb xdotool import compare python3

fail() {
    echo "FAIL: $case: $*"
    [ -s "$work/out.log" ] && { echo "--- program output:"; cat "$work/out.log"; }
    [ -f "$work/data/Plavendo.ini" ] && { echo "--- Plavendo.ini:"; cat "$work/data/Plavendo.ini"; }
    exit 1
}

. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"

# NX x NY number panels at speed $3, no shown shuffle, no music or effect.
make_settings() {
    python3 - "$@" <<'EOF'
import struct, sys
out, nx, ny, speed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, nx, ny, 1, 0, 0, 0x008000, 0x0000FF, speed, 0, 0, 0)
open(out, 'wb').write(b)
EOF
}

# A saved game of NX x NY at $4 steps: $5 random moves (seed $6) from the complete board, or,
# with 0 moves, the empty cell one above its home. Prints the board as plavendo-solve reads it.
make_game() {
    python3 - "$@" <<'EOF'
import random, struct, sys
out, nx, ny, steps, moves, seed = sys.argv[1], *map(int, sys.argv[2:7])
cells = {(x, y): (x, y) for y in range(1, 11) for x in range(1, 11)}
gap = (nx, ny)
def slide(to):
    global gap
    cells[gap], cells[to] = cells[to], cells[gap]
    gap = to
if moves == 0:
    slide((nx, ny - 1))
rnd = random.Random(seed)
for _ in range(moves):
    x, y = gap
    slide(rnd.choice([c for c in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))
                      if 1 <= c[0] <= nx and 1 <= c[1] <= ny]))
b = struct.pack('<ii', nx, ny)
b += b''.join(struct.pack('<ii', *cells[(x, y)]) for y in range(1, 11) for x in range(1, 11))
b += struct.pack('<iii', gap[0], gap[1], steps)
open(out, 'wb').write(b)
number = lambda c: 0 if c == gap else (cells[c][1] - 1) * nx + cells[c][0]
print(nx, ny, *(number((x, y)) for y in range(1, ny + 1) for x in range(1, nx + 1)))
EOF
}

# The step record of the 3 x 3 board in score.dat (0 where there is no file).
record_3x3() { python3 -c "import os,struct,sys; p=sys.argv[1]; print(struct.unpack_from('<i', open(p,'rb').read())[0] if os.path.exists(p) else 0)" "$work/data/score.dat"; }

# The arrow keys that play plavendo-solve's shortest way for the game in game.dat: each panel
# to slide lies next to the gap, and the arrow slides it toward the gap.
shortest_keys() {
    python3 - "$work/data/game.dat" "$solver" <<'EOF'
import struct, subprocess, sys
b = open(sys.argv[1], 'rb').read()
nx, ny = struct.unpack_from('<ii', b, 0)
home = {(x, y): struct.unpack_from('<ii', b, 8 + 8 * ((y - 1) * 10 + x - 1))
        for y in range(1, ny + 1) for x in range(1, nx + 1)}
gap = struct.unpack_from('<ii', b, 808)
number = lambda c: 0 if c == gap else (home[c][1] - 1) * nx + home[c][0]
cells = [number((x, y)) for y in range(1, ny + 1) for x in range(1, nx + 1)]
line = ' '.join(map(str, [nx, ny] + cells)) + '\n'
answer = subprocess.run([sys.argv[2]], input=line, capture_output=True, text=True).stdout.split()
at = {number(c): c for c in home}
arrow = {(-1, 0): 'Right', (1, 0): 'Left', (0, -1): 'Down', (0, 1): 'Up'}
keys = []
for panel in map(int, answer[1:]):
    (px, py), (gx, gy) = at[panel], at[0]
    keys.append(arrow[(px - gx, py - gy)])
    at[panel], at[0] = (gx, gy), (px, py)
print(' '.join(keys))
EOF
}

# Starts the program in a fresh data folder with an NX x NY board at speed $3 (and the saved
# game that make_game's further arguments describe); waits for its window and gives it the
# keyboard. The solver's tables go to a cache of this run's own.
start() {
    rm -rf "$work/data" "$work/trace"
    mkdir -p "$work/data"
    make_settings "$work/data/Plavendo.dat" "$1" "$2" "$3"
    [ $# -gt 3 ] && make_game "$work/data/game.dat" "$1" "$2" "${@:4}" >"$work/board"
    start_program "$work/data"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    mx=$X my=$Y
}

# Whether the main window shows something other than the picture in file $1.
shows_other_than() {
    import -window "$main" "$work/now.png" 2>/dev/null &&
        [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1)" != 0 ]
}

# Loads the saved game with Ctrl+O. The load has no trace of its own; the board it draws
# replaces the completed picture, so the window changes once the load has run.
load_game() {
    import -window "$main" "$work/idle.png" || fail "no picture of the window before the load"
    xdotool key ctrl+o
    poll shows_other_than "$work/idle.png" || fail "Ctrl+O loaded no game"
}

no_window_named() { ! window_named "$1" >/dev/null; }
landed_any() { grep -q ' landed$' "$work/trace" 2>/dev/null; }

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
start 3 3 2 10 0 0
[ -e "$work/data/Plavendo.ini" ] && fail "Plavendo.ini was written before anything changed"
load_game
slide Down 1               # the panel above the gap comes down: 11
slide ctrl+z 2             # and goes back up, counted: 12
xdotool key Up             # the panel below the gap goes up: done in 13
result=$(poll window_named '完成！！！') || fail "no result after the completing key"
[ "$(record_3x3)" = 13 ] || fail "the record is $(record_3x3), not 13"
grep -qx '\[BestTime\]' "$work/data/Plavendo.ini" 2>/dev/null || fail "no [BestTime] in Plavendo.ini"
ms=$(sed -n 's/^3x3=//p' "$work/data/Plavendo.ini")
[ -n "$ms" ] && [ "$ms" -gt 0 ] || fail "no best time for 3x3 in Plavendo.ini"
[ "$ms" -lt 60000 ] || fail "the time $ms ms is not that of a loaded game started at 0:00"
# The result's OK has the focus; Return presses it, once the result holds the keyboard (the
# window is mapped before the toolkit has made it active, and a key sent in between goes to the
# main window).
xdotool windowfocus --sync "$result" key Return
poll no_window_named '完成！！！' || fail "Return did not close the result"
stop
echo "PASS: $case"

case=busy
start 3 3 2
xdotool key F2
xdotool key --delay 30 Right Left Up Down Right Left Up Down
traced ready 0 || fail "the keys were not all pressed during the pause"
poll traced ready || fail "the game did not start"
# Keys are handled in the order they were pressed: once the save question that Ctrl+S asks is
# up, every key pressed during the pause has been handled (dropped, or played).
xdotool key ctrl+s
question=$(poll window_named 情報) || fail "Ctrl+S after the pause asked nothing"
traced click 0 || fail "a key pressed during the pause moved a panel"
xdotool windowfocus --sync "$question" key Escape  # いいえ: the game goes on
poll no_window_named 情報 || fail "Escape did not answer the save question"
xdotool windowfocus --sync "$main" || fail "the window did not take the focus back"
# Right slides the panel left of the gap; where there is none, Left the one right of it.
xdotool key Right Left
poll landed_any || fail "no key moved a panel after the pause"
stop
echo "PASS: $case"

case=hints
start 4 4 7 0 80 16
read -r shortest _ < <(XDG_CACHE_HOME="$work/cache" "$solver" <"$work/board")
[ "${shortest:-0}" -gt 0 ] || fail "plavendo-solve gave no length for $(cat "$work/board")"
load_game
for n in $(seq "$shortest"); do
    window_named '完成！！！' >/dev/null && fail "complete after $((n - 1)) of $shortest hints"
    slide h "$n"
done
poll window_named '完成！！！' >/dev/null || fail "not complete after $shortest hints"
stop
echo "PASS: $case ($shortest steps)"

case=solve
start 10 10 7 0 400 10
load_game
# 操作 is the entry right of 成績; 最後まで解く the last of its items.
xdotool mousemove $((mx + 271)) $((my + 9)) click 1
poll menu_open >/dev/null || fail "the 操作 menu did not open"
xdotool key Up Return
poll window_named '完成！！！' >/dev/null || {
    import -window root "$PWD/keyboard-solve.png" 2>/dev/null
    fail "最後まで解く did not finish the game (the screen is in keyboard-solve.png)"
}
stop
echo "PASS: $case ($(grep -c ' landed$' "$work/trace") steps)"

# The 操作 menu opened by a click on its title; then the keys choose an item.
play_menu() {
    xdotool mousemove $((mx + 271)) $((my + 9)) click 1
    poll menu_open >/dev/null || fail "the 操作 menu did not open"
    xdotool key "$@"
}
landed_count() { grep -c ' landed$' "$work/trace" 2>/dev/null; }

case=stopped
start 10 10 1 0 400 10  # the slowest slides: the solution is still playing when the key comes
load_game
play_menu Up Return  # 最後まで解く, the last item open in play
poll eval '[ "$(landed_count)" -ge 3 ]' || fail "最後まで解く played nothing"
xdotool key ctrl+r
question=$(poll window_named 情報) || { import -window root "$PWD/keyboard-stopped.png"; fail "Ctrl+R during 最後まで解く asked nothing (the screen is in keyboard-stopped.png)"; }
played=$(landed_count)
xdotool windowfocus --sync "$question" key Escape
poll no_window_named 情報 || fail "Escape did not answer the question"
sleep 0.5
[ "$(landed_count)" = "$played" ] || fail "the solution played on after Ctrl+R"
stop
echo "PASS: $case (stopped after $played steps)"

case=peeked
start 3 3 7
xdotool key F2
poll traced ready || fail "F2 started no game"
xdotool key ctrl+s
question=$(poll window_named 情報) || fail "Ctrl+S asked nothing"
xdotool windowfocus --sync "$question" key Tab space
poll test -s "$work/data/game.dat" || fail "the save wrote no game.dat"
poll no_window_named 情報 || fail "the save question stayed open"
xdotool windowfocus --sync "$main" || fail "the window did not take the focus back"
keys=$(shortest_keys)
[ -n "$keys" ] || fail "plavendo-solve gave no way for the saved game"
play_menu Up Return  # 最短手順を見る, the last item
poll traced replayed || fail "最短手順を見る showed nothing, or never ended"
load_game
landed=0
for key in $keys; do slide "$key" $((landed += 1)); done
poll window_named '完成！！！' >/dev/null || fail "the shortest way's keys did not finish the game"
[ "$(record_3x3)" = 0 ] || fail "a game whose way was shown kept the record $(record_3x3)"
! grep -q '^3x3=' "$work/data/Plavendo.ini" 2>/dev/null || fail "a best time was kept for it"
stop
echo "PASS: $case ($landed steps, no record)"

case=cursor
start 3 3 2 10 0 0
load_game
# A new board puts the cursor on its empty cell once the board has settled.
sleep 0.5
import -window "$main" "$work/unmarked.png" || fail "no picture of the window before Tab"
xdotool key Tab shift+Down
poll shows_other_than "$work/unmarked.png" || fail "Tab and Shift+Down showed no focus mark"
xdotool key space
result=$(poll window_named '完成！！！') || fail "Space under the cursor did not finish the game"
[ "$(record_3x3)" = 11 ] || fail "the record is $(record_3x3), not 11"
xdotool windowfocus --sync "$result" key Return
poll no_window_named '完成！！！' || fail "Return did not close the result"
stop
echo "PASS: $case"
