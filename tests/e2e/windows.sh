# Sourced by the end-to-end scripts: finding the program's windows on the X display.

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
