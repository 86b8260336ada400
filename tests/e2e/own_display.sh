# Sourced by the end-to-end scripts that drive one program at a time, after they have set
# `work` (a scratch folder) and `fail`: a display of their own, and polling while the program
# ($app_pid) runs.

# Xvfb picks a free display and writes its number to the pipe. A script may ask for another
# screen size by setting `screen` first.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 "${screen:-1024x768x24}" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY XDG_SESSION_TYPE

# Polls `$@` every 20 ms for up to 15 s while the program runs; a sanitized build is many
# times slower (it draws the shown 10 × 10 shuffle for a long while), so it gets longer.
poll_seconds=15
[ -n "${ASAN_OPTIONS:-}" ] && poll_seconds=120
poll() {
    local end=$((SECONDS + poll_seconds))
    while [ $SECONDS -lt $end ]; do
        "$@" && return 0
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
        sleep 0.02
    done
    return 1
}
