#!/usr/bin/env bash
# The real program as a process, on its own Xvfb: SIGTERM and SIGINT end it at once with exit
# status 0 in every phase of a game (music on, so the audio library has started), and the
# toolkit's own options on the command line change nothing. "At once" is read from the trace:
# the phase the signal came in never finishes.
#
# usage: process.sh PROGRAM
# Each case starts the program afresh on a 10 x 10 number board with the shown shuffle and the
# music on; PLAVENDO_TRACE tells the script which phase the game is in.
set -u

program=$(realpath "$1")
. "$(dirname "$0")/common.sh" Xvfb xdotool import compare python3
media=$(dirname "$program")/media
[ -f "$media/bgm.mid" ] || { echo "FAIL: no default music at $media/bgm.mid"; exit 1; }

. "$(dirname "$0")/own_display.sh"

# The settings: 10 x 10 number panels (small, or of the size index $2), shown shuffle, the
# default music on.
make_settings() {
    python3 - "$1" "$media/bgm.mid" "${2:-0}" <<'EOF'
import struct, sys
out, bgm, size = sys.argv[1], sys.argv[2].encode(), int(sys.argv[3])
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 10, 10, 1, 0, size, 0x008000, 0x0000FF, 2, 1, 1, 1)
b[287] = len(bgm)
b[288:288 + len(bgm)] = bgm
open(out, 'wb').write(b)
EOF
}

. "$(dirname "$0")/windows.sh"

# Milliseconds from trace event $1 to trace event $2.
phase_ms() {
    awk -v a="$1" -v b="$2" '$2 == a { t = $1 } $2 == b { print int(($1 - t) / 1000); exit }' "$work/trace"
}

# Starts the program in a fresh data folder with `$@` before -d=; waits for its window. With
# `scale` and `size` set, at that screen scale and number size.
start() {
    rm -rf "$work/data" "$work/cwd" "$work/trace"
    mkdir -p "$work/data" "$work/cwd"
    make_settings "$work/data/Plavendo.dat" "${size:-0}"
    (cd "$work/cwd" && QT_SCALE_FACTOR="${scale:-1}" PLAVENDO_TRACE="$work/trace" \
        exec "$program" "$@" "-d=$work/data") \
        >"$work/out.log" 2>&1 &
    app_pid=$!
    main=$(poll window_named Plavendo) || fail "no window titled Plavendo was mapped"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    mx=$X my=$Y
    poll traced first-paint || fail "the window was never painted"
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

# Sends signal $1; the program must end, with exit status 0, its files whole. How soon is not
# measured here (a busy machine stretches any clock); the cases check in the trace that the
# phase the signal came in was cut short.
signal_ends_it() {
    cp "$work/data/Plavendo.dat" "$work/settings.before"
    kill -s "$1" "$app_pid"
    local end=$((SECONDS + poll_seconds))
    while kill -0 "$app_pid" 2>/dev/null; do
        [ $SECONDS -lt $end ] || fail "still running $poll_seconds s after SIG$1"
        sleep 0.02
    done
    wait "$app_pid"
    local status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "exit status $status after SIG$1"
    cmp -s "$work/settings.before" "$work/data/Plavendo.dat" || fail "Plavendo.dat changed"
    [ "$(stat -c %s "$work/data/score.dat")" -eq 256 ] || fail "score.dat is not 256 bytes"
    local files
    files=$(cd "$work/data" && ls -A | tr '\n' ' ')
    [ "$files" = "Plavendo.dat Plavendo.sqlite score.dat " ] || fail "the data folder holds: $files"
}

# ---- Signals, one program run per phase ---------------------------------------------------

idle() {
    start
    signal_ends_it TERM
}

start_pause() {
    start
    file_menu 1
    poll traced start || fail "the game did not start"
    signal_ends_it TERM
    traced ready 0 || fail "the signal came after the start had ended"
}

# The shuffle paints every move and shows it once a frame: at scale 1 it is over in a few tens
# of milliseconds, sooner than a script can tell it began. The largest panels at a scale of 3
# (1800 x 1800 screen pixels) keep it going for some hundred milliseconds.
shown_shuffle() {
    scale=3 size=2 start
    # F2: the menu opens lower than the script looks for it at that scale.
    xdotool windowfocus --sync "$main" key F2
    poll traced shuffle || fail "the shuffle did not begin"
    signal_ends_it TERM
    traced ready 0 || fail "the signal came after the shuffle had ended ($(phase_ms shuffle ready) ms)"
}

# The start pause of a second game: the audio library has started with the first.
second_start() {
    start
    file_menu 1
    poll traced ready || fail "the game did not come into play"
    file_menu 2
    file_menu 1
    poll traced start 2 || fail "the second game did not start"
    signal_ends_it TERM
    traced ready 1 || fail "the signal came after the second start had ended"
}

playing() {
    start
    file_menu 1
    poll traced ready || fail "the game did not come into play"
    signal_ends_it "$1"
}

close_question_open() {
    start
    file_menu 1
    poll traced ready || fail "the game did not come into play"
    file_menu 8
    poll window_named 情報 >/dev/null || fail "the question did not open"
    signal_ends_it TERM
}

# ---- The toolkit's options are the program's parameters, and ignored ----------------------

# Whether the main window, as it is on the screen now, is the picture in file $1.
window_is() {
    import -window "$main" "$work/window.png" 2>/dev/null &&
        [ "$(compare -metric AE "$1" "$work/window.png" null: 2>&1)" = 0 ]
}

# The window has settled once two pictures of it in a row are the same.
settled() {
    import -window "$main" "$work/reference.png" 2>/dev/null && window_is "$work/reference.png"
}

# The window of a plain start, which every start below must show.
reference() {
    start
    poll settled || fail "the window never stopped changing"
    signal_ends_it TERM
}

# `$@` before -d=DIR: the files stay in DIR and the window is as a plain start's.
options() {
    start "$@"
    poll window_is "$work/reference.png" || fail "the window differs from a plain start in \
$(compare -metric AE "$work/reference.png" "$work/window.png" null: 2>&1) pixels"
    [ -z "$(ls -A "$work/cwd")" ] || fail "files appeared in the working folder: $(ls -A "$work/cwd")"
    signal_ends_it TERM
}

failed=0
run() {
    case=$1
    shift
    ("$@") || failed=$((failed + 1))
}
run idle idle
run "start pause" start_pause
run "shown shuffle" shown_shuffle
run "second start" second_start
run "playing with music, SIGTERM" playing TERM
run "playing with music, SIGINT" playing INT
run "close question open" close_question_open
run reference reference
run "-style -d=DIR" options -style
run "-stylesheet -d=DIR" options -stylesheet
run "-session -d=DIR" options -session
run "-reverse -d=DIR" options -reverse
run "-platform offscreen -d=DIR" options -platform offscreen

[ "$failed" -eq 0 ] || { echo "FAIL: $failed cases"; exit 1; }
echo "PASS: signals end the program in every phase; the toolkit's options are ignored"
