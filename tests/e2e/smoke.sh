#!/usr/bin/env bash
# Smoke test: the real program on its own Xvfb, started in an empty data folder, closed by its menu.
#
# usage: smoke.sh PROGRAM no-picture|picture PICTURE
#   no-picture  the folder is empty: the warning box comes first and is answered with Return
#   picture     PICTURE is laid in as images/花.bmp first: the board shows its centred crop
# Screenshots are left in the current folder as smoke-VARIANT-*.png.
set -u

program=$1
variant=$2
picture=${3:-}
SKIP=77

for tool in Xvfb xdotool import convert compare identify; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup installs it)"
        exit $SKIP
    fi
done

fail() {
    echo "FAIL: $*"
    [ -f "${log:-}" ] && { echo "--- program output:"; cat "$log"; }
    exit 1
}

xvfb_pid=
app_pid=
data=$(mktemp -d)
log=$data.log
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$data" "$log"
}
trap cleanup EXIT

# A display of our own: the first free number whose lock our server holds (two smoke tests
# started together race for the same number; the loser's server exits and it tries the next).
for n in 91 92 93 94 95 96 97 98 99; do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ] &&
            DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || fail "no free display among :91..:99"
export DISPLAY=":$n"
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

. "$(dirname "$0")/windows.sh"

# Polls `$@` every 50 ms for up to $timeout seconds; prints what it printed.
timeout=10
poll() {
    local end=$((SECONDS + timeout))
    while [ $SECONDS -lt $end ]; do
        "$@" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        sleep 0.05
    done
    return 1
}

size_is() { [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ]; }

case $variant in
    no-picture) ;;
    picture)
        [ -f "$picture" ] || fail "no picture at $picture"
        mkdir -p "$data/images"
        cp "$picture" "$data/images/花.bmp"
        ;;
    *) fail "unknown variant $variant" ;;
esac

# Started from elsewhere: the data folder must come from -d= alone.
(cd / && exec "$program" "-d=$data") >"$log" 2>&1 &
app_pid=$!

poll size_is "$data/Plavendo.dat" 800 || fail "Plavendo.dat (800 bytes) did not appear"
poll size_is "$data/score.dat" 256 || fail "score.dat (256 bytes) did not appear"

if [ "$variant" = no-picture ]; then
    warning=$(poll window_named 警告) || fail "the warning box about the picture did not open"
    import -window root "smoke-$variant-warning.png"
    window_named Plavendo >/dev/null && fail "the main window was shown before the warning was answered"
    xdotool windowfocus --sync "$warning" key Return
fi

main=$(poll window_named Plavendo) || fail "no window titled Plavendo was mapped"
[ "$variant" = picture ] && window_named 警告 >/dev/null && fail "a warning box opened although the picture is there"
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
sleep 0.5  # the first paint after mapping
import -window root "smoke-$variant.png"

# "ファイル" is the first entry of the menu bar; its menu opens below it with five entries.
menu_below() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        [ "$w" = "$main" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$Y" -gt "$my" ] && [ "$Y" -lt $((my + 60)) ] && [ "$HEIGHT" -lt 400 ] && {
            echo "$X $Y $WIDTH $HEIGHT"
            return 0
        }
    done
    return 1
}
# Chooses entry $1 (1..5) of the ファイル menu, as a player does with the mouse.
file_menu() {
    xdotool mousemove $((mx + 30)) $((my + 9)) click 1
    read -r px py pw ph < <(poll menu_below) || fail "the ファイル menu did not open"
    import -window root "smoke-$variant-menu.png"
    xdotool mousemove $((px + pw / 2)) $((py + ph * (2 * $1 - 1) / 10)) click 1
}

if [ "$variant" = picture ]; then
    # A 3 x 3 board of the picture at its own scale: its centred square, at the window's bottom.
    read -r pw ph < <(identify -format '%w %h' "$picture")
    side=$(( (pw / 3 < ph / 3 ? pw / 3 : ph / 3) * 3 ))
    [ "$mw" -eq "$side" ] || fail "the window is $mw wide, the board should be $side"
    convert "$picture" -crop "${side}x${side}+$(( (pw - side) / 2 ))+$(( (ph - side) / 2 ))" \
        +repage expected.png
    # How far the board on the screen is from the completed picture (0 is identical).
    board_rmse() {
        import -window root "smoke-$variant-$1.png"
        convert "smoke-$variant-$1.png" -crop "${side}x${side}+$mx+$((my + mh - side))" +repage board.png
        compare -metric RMSE board.png expected.png null: 2>&1 | sed 's/.*(\(.*\))/\1/'
    }
    below() { awk -v e="$1" -v limit="$2" 'BEGIN { exit !(e < limit) }'; }

    rmse=$(board_rmse idle)
    below "$rmse" 0.02 || fail "the board is not the picture (RMSE $rmse)"

    # A game: the shuffled board replaces the picture; giving up brings the picture back.
    file_menu 1
    sleep 2.5  # the one-second pause and the shuffle
    rmse=$(board_rmse playing)
    below "$rmse" 0.02 && fail "the board still shows the completed picture after the start"
    file_menu 2
    sleep 0.5
    rmse=$(board_rmse given-up)
    below "$rmse" 0.02 || fail "giving up did not bring the completed picture back (RMSE $rmse)"
    rm -f board.png expected.png
fi

# Close as a player does: "終了" is the last entry of the ファイル menu.
file_menu 5

for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    import -window root "smoke-$variant-stuck.png"
    kill -9 "$app_pid"
    fail "the program did not end within 5 s of 終了"
fi
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "PASS: $variant"
