#!/usr/bin/env bash
# 今日の問題 on a faked local date, each program on one data folder and its own Xvfb:
#   same-day  two programs on 2026-12-18 begin the same board: the code 問題コードをコピー copies
#             (read back with xclip) is the same both times, and is the one the date gives
#   history   each game, given up, is kept in Plavendo.sqlite with the date it was the puzzle of
#   next-day  on 2026-12-19 the board is another, its own date's
#
# usage: daily.sh PROGRAM
set -u

program=$(realpath "$1")
. "$(dirname "$0")/common.sh" Xvfb xdotool xclip faketime pgrep python3

. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"

# The codes of these dates' boards, as the core's own test pins them.
code_of_2026_12_18=P447JW0WGQ3DMQ
code_of_2026_12_19=P4458Z730FVMM9

# 4 x 4 number panels, no shown shuffle, no music or effect.
python3 - "$work/Plavendo.dat" <<'PY'
import struct, sys
b = bytearray(800)
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 4, 4, 1, 0, 0, 0x008000, 0x0000FF, 7, 0, 0, 0)
open(sys.argv[1], 'wb').write(b)
PY
mkdir -p "$work/data"
cp "$work/Plavendo.dat" "$work/data/Plavendo.dat"

# Starts the program on the data folder with the local clock at $1 12:00:00 (ticking on).
start_on() {
    rm -f "$work/trace"
    # faketime comes in by LD_PRELOAD, ahead of a sanitized build's own runtime.
    local asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:verify_asan_link_order=0}
    TZ=UTC faketime -f "@$1 12:00:00" env ${asan:+ASAN_OPTIONS=$asan} XDG_CACHE_HOME="$work/cache" \
        PLAVENDO_TRACE="$work/trace" "$program" "-d=$work/data" >"$work/out.log" 2>&1 &
    # faketime waits for the program as a process of its own, and passes no signal on: the
    # program itself is the one to stop.
    wrapper_pid=$!
    local end=$((SECONDS + 10))
    app_pid=
    while [ -z "$app_pid" ] && [ $SECONDS -lt $end ]; do
        app_pid=$(pgrep -P "$wrapper_pid" -x "$(basename "$program")")
        [ -n "$app_pid" ] || sleep 0.02
    done
    [ -n "$app_pid" ] || fail "faketime started no program"
    main=$(poll window_named Plavendo) || fail "no window titled Plavendo was mapped"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    mx=$X my=$Y
    poll traced first-paint || fail "the window was never painted"
    xdotool windowfocus --sync "$main" || fail "the window did not take the focus"
}

stop() {
    kill -TERM "$app_pid" 2>/dev/null
    # Not a child of this shell: faketime, which waits for it, is.
    wait "$wrapper_pid"
    app_pid=
}

menu_closed() { ! menu_open >/dev/null; }

# Chooses entry $1 (1..8) of the ファイル menu with the mouse, as a player does.
file_menu() {
    local px py pw ph
    xdotool mousemove $((mx + 30)) $((my + 9)) click 1
    read -r px py pw ph < <(poll menu_open) || fail "the ファイル menu did not open"
    xdotool mousemove $((px + pw / 2)) $((py + ph * (2 * $1 - 1) / 16)) click 1
    poll menu_closed || fail "the ファイル menu did not close"
}

clipboard() { xclip -o -selection clipboard 2>/dev/null; }
has_code() { code=$(clipboard) && [ -n "$code" ]; }

# Begins 今日の問題 (the sixth entry of ファイル), copies its code into $code and gives it up.
play_daily() {
    file_menu 6
    printf '' | xclip -i -selection clipboard
    code=
    xdotool windowfocus --sync "$main" key ctrl+shift+c
    poll has_code || fail "Ctrl+Shift+C put nothing on the clipboard: no game of 今日の問題?"
    file_menu 2
}

stored_dates() {
    python3 - "$work/data/Plavendo.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(' '.join(f'{d}/{c}/{r}' for d, c, r in
               db.execute('SELECT daily, from_code, result FROM solves ORDER BY id')))
PY
}

case=same-day
start_on 2026-12-18
play_daily
first=$code
stop
start_on 2026-12-18
play_daily
second=$code
stop
[ "$first" = "$second" ] || fail "one date gave two boards: $first, then $second"
[ "$first" = "$code_of_2026_12_18" ] ||
    fail "2026-12-18 gave $first, not the date's board $code_of_2026_12_18"
echo "PASS: $case ($first)"

case=history
dates=$(stored_dates) || fail "Plavendo.sqlite could not be read"
[ "$dates" = "2026-12-18/1/gave_up 2026-12-18/1/gave_up" ] ||
    fail "the history holds '$dates', not the two given-up games of 2026-12-18"
echo "PASS: $case ($dates)"

case=next-day
start_on 2026-12-19
play_daily
stop
[ "$code" != "$first" ] || fail "2026-12-19 gave the board of 2026-12-18 again"
[ "$code" = "$code_of_2026_12_19" ] ||
    fail "2026-12-19 gave $code, not the date's board $code_of_2026_12_19"
echo "PASS: $case ($code)"
