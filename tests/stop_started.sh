# Sourced by the scripts that start a compositor and its X server of their own.
# stop_started PID...: stops the processes named, given in the order they were started, the last
# first, each waited for (SIGKILL after 5 s); empty names are skipped. A weston whose X server
# vanishes while it ends can spin for half a minute before it exits.
stop_started() {
    local i pid
    for ((i = $#; i >= 1; i--)); do
        pid=${!i}
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
}
