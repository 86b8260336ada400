#!/usr/bin/env bash
# English screenshots of every window of the game, for people who read the English by eye (not
# for CI): the built program on an Xvfb of its own, in a data folder whose Plavendo.ini asks for
# English, each window opened with the mouse on the menus as a player opens it, one PNG per
# window into FOLDER.
# usage: scripts/english_screenshots.sh FOLDER [PROGRAM]   (PROGRAM: build/plavendo)
#
# The menus' English titles are not known here: the first run clicks along the menu bar and
# takes each menu that opens, by the place it opens at, for the next title; a title that opens
# a window instead (ハイスコア, and 完成図 during a game) is kept by where it was clicked.
set -uo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: $0 FOLDER [PROGRAM]" >&2; exit 2; }
out=$(mkdir -p "$1" && realpath "$1")
program=$(realpath "${2:-build/plavendo}")
picture=$(dirname "$program")/media/花.bmp
for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "english_screenshots: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "english_screenshots: no program at $program (build first)" >&2; exit 1; }
[ -f "$picture" ] || { echo "english_screenshots: no picture at $picture (build first)" >&2; exit 1; }
[ -f "$(dirname "$program")/media/plavendo_en.qm" ] ||
    echo "english_screenshots: no plavendo_en.qm beside the program: the game will be Japanese" >&2

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "english_screenshots: $*" >&2
    [ -f "$work/game.log" ] && cat "$work/game.log" >&2
    exit 1
}

# A data folder in English: a 4 x 4 board of the default picture, the shuffle not shown, no
# sound, and a few records for the list of best scores.
make_data() {
    local data=$1 with_picture=$2
    rm -rf "$data"
    mkdir -p "$data/images"
    [ "$with_picture" = yes ] && cp "$picture" "$data/images/花.bmp"
    printf '[Options]\nlanguage=en\n' >"$data/Plavendo.ini"
    python3 - "$data" <<'PY'
import struct, sys
data = sys.argv[1]
image = (data + '/images/花.bmp').encode('cp932')  # stored paths are code page 932
b = bytearray(800)
# NX NY numPanel pickup (align) sizeIndex BGColor lineColor speed BGMOn soundOn shuffle
struct.pack_into('<iiBB2xiIIiBBB', b, 0, 4, 4, 0, 0, 1, 0x008000, 0x0000FF, 2, 0, 0, 0)
b[31] = len(image)
b[32:32 + len(image)] = image
open(data + '/Plavendo.dat', 'wb').write(b)
# One step count for each of the 64 sizes, 3 x 3 first; zero is no record.
scores = [0] * 64
scores[0], scores[9], scores[63] = 24, 131, 2710
open(data + '/score.dat', 'wb').write(struct.pack('<64i', *scores))
PY
}

exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&3 || fail "Xvfb did not start"
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

visible() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# Runs "$@" every 50 ms for up to 10 s until it succeeds.
poll() {
    local i
    for i in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

main=
mx= my= mw= mh=
find_main() {
    local w
    for w in $(xdotool search --onlyvisible --name '^Plavendo$' 2>/dev/null); do main=$w; done
    [ -n "$main" ]
}

# The program on a fresh data folder; its main window in $main at $mx,$my ($mw x $mh).
start() {
    stop
    make_data "$work/data" "${1:-yes}"
    "$program" "-d=$work/data" >"$work/game.log" 2>&1 &
    app_pid=$!
    main=
    if [ "${1:-yes}" = yes ]; then
        poll find_main || fail "no main window"
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$main")"
        mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
        xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    fi
}

stop() {
    [ -n "$app_pid" ] || return 0
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
}

# The window that came since the list $1 of windows was taken; the largest, if several.
new_window() {
    local w best= area=0
    for w in $(comm -13 "$1" <(visible)); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$WIDTH" -ge 1024 ] && [ "$HEIGHT" -ge 768 ] && continue  # the screen's root
        [ $((WIDTH * HEIGHT)) -gt "$area" ] && { best=$w; area=$((WIDTH * HEIGHT)); }
    done
    [ -n "$best" ] && echo "$best"
}

# Does "$@" and waits for the window it opens; its id in $shown.
opens() {
    visible >"$work/before"
    "$@"
    shown=$(poll new_window "$work/before") || return 1
    sleep 0.6  # its first paint
}

shot() {
    import -window "$1" "$out/$2.png" && echo "english_screenshots: $2.png"
}

# A menu's popup, taken from the screen: it is a window of its own, with no frame.
shot_menu() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$2.png" &&
        echo "english_screenshots: $2.png"
}

# A menu's popup: right under the bar, and untitled (the toolkit names it after the program).
is_popup() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$Y" -gt "$my" ] && [ "$Y" -lt $((my + 40)) ] && [ "$(xdotool getwindowname "$1")" = plavendo ]
}

click_bar() { xdotool mousemove "$((mx + $1))" "$((my + 10))" click 1; }

# Along the menu bar, a click every few pixels: each menu that opens is a title of its own, at
# the x where its popup opens; a window that opens is the title of an action.
declare -a menu_x=()
survey() {
    local state=$1 x=3 last=-1 px actions=0 name title last_title=
    menu_x=()
    while [ "$x" -lt "$mw" ]; do
        visible >"$work/before"
        click_bar "$x"
        sleep 0.3
        w=$(new_window "$work/before") || { x=$((x + 6)); continue; }
        eval "$(xdotool getwindowgeometry --shell "$w")"
        px=$X
        if is_popup "$w" && [ "$px" -ne "$last" ]; then
            # A popup menu under the bar, left-aligned with its title.
            menu_x+=("$((px - mx + 4))")
            last=$px
            xdotool key Escape
            sleep 0.2
        elif is_popup "$w"; then
            xdotool key Escape  # the same menu again
            sleep 0.2
        else
            # The same title as the click before, until a window of another name opens.
            title=$(xdotool getwindowname "$w")
            if [ "$title" = "$last_title" ]; then
                start
                [ "$state" = playing ] && { xdotool key F2; sleep 2; }
                x=$((x + 6))
                continue
            fi
            last_title=$title
            actions=$((actions + 1))
            case $state-$actions in
                idle-*) name=best-scores ;;
                playing-1) name=picture ;;
                *) name=best-scores-game ;;
            esac
            shot "$w" "$name"
            start
            [ "$state" = playing ] && { xdotool key F2; sleep 2; }
            x=$((x + 6))
            continue
        fi
        x=$((x + 6))
    done
}

# Opens item $2 (1 = the first enabled one) of the menu whose title is at x $1 with the keys.
menu_item() {
    click_bar "$1"
    sleep 0.4
    local i
    for i in $(seq "$2"); do xdotool key Down; done
    xdotool key Return
}

# 操作 is open only during a game (or after one, for its replay): the survey of a game finds
# all four menus.
start
shot "$main" main-window-idle
survey idle
start
xdotool key F2
sleep 2
survey playing
[ ${#menu_x[@]} -eq 4 ] || fail "found ${#menu_x[@]} menus on the bar (${menu_x[*]}), not 4"
file=${menu_x[0]} settings=${menu_x[1]} play=${menu_x[2]} help=${menu_x[3]}

start
for name in file settings help; do
    opens click_bar "${!name}" && shot_menu "$shown" "menu-$name-idle"
    xdotool key Escape
    sleep 0.2
done

# The settings menu's four windows, and the two of the help menu.
for item in "$settings 1 game-settings" "$settings 2 settings" "$settings 3 sound-files" \
            "$settings 4 more-settings" "$help 1 how-to-play" "$help 2 about"; do
    read -r x n name <<<"$item"
    start
    opens menu_item "$x" "$n" && shot "$shown" "$name" || echo "english_screenshots: $name did not open" >&2
done

# 問題コードで開始…, the last but one of the file menu while no game runs (start, load, code,
# quit are the enabled ones), then with a code it refuses.
start
if opens menu_item "$file" 3; then
    shot "$shown" puzzle-code
    xdotool type --delay 20 P33XXXXX
    xdotool key Return
    sleep 0.6
    shot "$shown" puzzle-code-refused
fi

# A game: the board in play, its menus, the picture window, the questions.
start
xdotool key F2
sleep 2
for key in Left Up Right Down; do xdotool key "$key"; sleep 0.3; done
shot "$main" main-window-game
for name in file settings play help; do
    opens click_bar "${!name}" && shot_menu "$shown" "menu-$name-game"
    xdotool key Escape
    sleep 0.2
done
start
xdotool key F2
sleep 2
opens menu_item "$play" 1 && shot "$shown" question-restart  # undo and redo wait for a move
start
xdotool key F2
sleep 2
opens menu_item "$file" 2 && shot "$shown" question-save  # give up, save, quit in play
start
xdotool key F2
sleep 2
opens menu_item "$file" 3 && shot "$shown" question-quit

# The result: a game from a code one move from solved, finished with the arrow.
start
if opens menu_item "$file" 3; then
    xdotool type --delay 20 P330000G7
    xdotool key Return
    sleep 1
    opens xdotool key Left && shot "$shown" result
fi

# The warning of a picture that is not there, before the main window.
start no
if poll new_window /dev/null >"$work/warning"; then
    sleep 0.6
    shot "$(cat "$work/warning")" warning-no-picture
fi
stop
echo "english_screenshots: $(ls "$out" | wc -l) pictures in $out"
