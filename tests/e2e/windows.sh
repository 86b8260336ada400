# Sourced by the end-to-end scripts: starting the program and finding its windows on the X
# display.

# Starts $program on the data folder $1, its trace in $work/trace and its output in $work/out.log,
# the solver's tables in a cache of this run's own; waits for the main window ($main) to be mapped
# and painted, and gives it the keyboard.
start_program() {
    XDG_CACHE_HOME="$work/cache" PLAVENDO_TRACE="$work/trace" "$program" "-d=$1" \
        >"$work/out.log" 2>&1 &
    app_pid=$!
    main=$(poll window_named Plavendo) || fail "no window titled Plavendo was mapped"
    poll traced first-paint || fail "the window was never painted"
    xdotool windowfocus --sync "$main" || fail "the window did not take the focus"
}

# The visible top-level window whose title is exactly $1 (xdotool matches without case).
window_named() {
    local w
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
    done
    return 1
}

# The geometry of the open menu below the menu bar of the main window ($main at $mx, $my).
menu_open() {
    local w
    for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        [ "$w" = "$main" ] && continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        [ "$Y" -gt "$my" ] && [ "$Y" -lt $((my + 60)) ] && [ "$HEIGHT" -lt 400 ] &&
            { echo "$X $Y $WIDTH $HEIGHT"; return 0; }
    done
    return 1
}
