#!/usr/bin/env bash
# The benchmarks in one command: builds Release, runs the core benchmarks, then the whole program
# on an Xvfb of its own beside the sliding puzzles Debian ships, and prints a table of medians
# and a verdict line per target (grep '^verdict:').
#   bash bench/run.sh            (RUNS=N for N runs per figure, start-up included, which
#                                 otherwise takes 9 and the rest 5; BUILD=folder for another build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build-bench}

bash "$root/scripts/setup"
# The peers are only run and measured; they are not needed for anything else.
missing=()
[ -x /usr/games/sgt-fifteen ] || missing+=(sgt-puzzles)
[ -x /usr/games/gnome-taquin ] || missing+=(gnome-taquin)
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "run.sh: installing the peers ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null || echo "run.sh: without ${missing[*]}: no ratios to them"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPLAVENDO_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target plavendo core_bench solver_bench history_bench xprobe bare_window \
    hover_bench >/dev/null

echo "== core (Google Benchmark, medians of 5 repetitions)"
"$build/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    2>/dev/null | grep -E '^-|^Benchmark|_median'

echo "== solver (tables, Korf's 100, hints; one run)"
"$build/bench/solver_bench" "$root/bench/korf100.txt"

echo "== history (100 000 games of mixed sizes; one run of each figure's samples)"
python3 "$root/bench/history_data.py" "$build/history" >/dev/null
"$build/bench/history_bench" "$build/history"

# A display of our own: the first free number whose lock our server holds. -noreset keeps the
# server's state between clients, as a desktop session does.
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; true; }
trap cleanup EXIT
for n in $(seq 71 89); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ] &&
            DISPLAY=":$n" xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || { echo "run.sh: no free display among :71..:89" >&2; exit 1; }
export DISPLAY=":$n" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

echo "== hover at 10 x 10 (Xvfb :$n; 100 sweeps a speed)"
"$build/bench/hover_bench" 2>/dev/null

echo "== whole program (Xvfb :$n)"
python3 -u "$root/bench/whole.py" "$build"
