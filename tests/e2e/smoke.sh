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
work=$(mktemp -d)
data=$work/data
log=$work/out.log
trace=$work/trace
mkdir "$data"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/own_display.sh"
. "$(dirname "$0")/windows.sh"

size_is() { [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ]; }
traced() { grep -q " $1\$" "$trace" 2>/dev/null; }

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
(cd / && PLAVENDO_TRACE="$trace" exec "$program" "-d=$data") >"$log" 2>&1 &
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
poll traced first-paint || fail "the window was never painted"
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
# Chooses entry $1 (1..8) of the ファイル menu, as a player does with the mouse.
file_menu() {
    xdotool mousemove $((mx + 30)) $((my + 9)) click 1
    read -r px py pw ph < <(poll menu_below) || fail "the ファイル menu did not open"
    import -window root "smoke-$variant-menu.png"
    xdotool mousemove $((px + pw / 2)) $((py + ph * (2 * $1 - 1) / 16)) click 1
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

    # Whether the board is the completed picture ($1 = yes) or not ($1 = no), as it is on the
    # screen now; the measure is left in $rmse.
    board_shows_picture() {
        rmse=$(board_rmse "$2")
        if [ "$1" = yes ]; then below "$rmse" 0.02; else ! below "$rmse" 0.02; fi
    }

    poll board_shows_picture yes idle || fail "the board is not the picture (RMSE $rmse)"

    # A game: the shuffled board replaces the picture; giving up brings the picture back.
    file_menu 1
    poll traced ready || fail "the game did not come into play"
    poll board_shows_picture no playing ||
        fail "the board still shows the completed picture after the start"
    file_menu 2
    poll board_shows_picture yes given-up ||
        fail "giving up did not bring the completed picture back (RMSE $rmse)"
    rm -f board.png expected.png
fi

# Close as a player does: "終了" is the last entry of the ファイル menu.
file_menu 8

end=$((SECONDS + poll_seconds))
while kill -0 "$app_pid" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
if kill -0 "$app_pid" 2>/dev/null; then
    import -window root "smoke-$variant-stuck.png"
    kill -9 "$app_pid"
    fail "the program did not end within $poll_seconds s of 終了"
fi
wait "$app_pid"
status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "PASS: $variant"
