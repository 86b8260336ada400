#!/usr/bin/env bash
# Builds the fuzz targets when needed and runs one for SECONDS, then prints its figures.
# Usage: fuzz/run.sh TARGET SECONDS   (TARGET: setting game score cmdline cp932 midi puzzle_code
#   picture)
# Environment: PLAVENDO_FUZZ_BUILD (build folder, default build-fuzz), PLAVENDO_FUZZ_NO_BUILD.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?usage: fuzz/run.sh TARGET SECONDS}
seconds=${2:?usage: fuzz/run.sh TARGET SECONDS}
build=${PLAVENDO_FUZZ_BUILD:-build-fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLAVENDO_FUZZ=ON -DPLAVENDO_BUILD_TESTS=OFF >/dev/null
fi
# Runs in parallel set PLAVENDO_FUZZ_NO_BUILD=1 after one build, so that they never race in it.
if [ -z "${PLAVENDO_FUZZ_NO_BUILD:-}" ]; then
  cmake --build "$build" -j2 --target "${target}_fuzz" >/dev/null
fi

# New inputs go to the build folder; the committed seeds stay as they are.
work="$build/fuzz-corpus/$target"
artifacts="$build/fuzz-artifacts/$target"
log="$build/fuzz-logs/$target.log"
mkdir -p "$work" "$artifacts" "$(dirname "$log")"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The picture target may decode a picture up to its 256 MB guard, with the sanitizers' overhead.
status=0
"$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$target" \
  >"$log" 2>&1 || status=$?

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
figures=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -1)
crashes=$(find "$artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
  -o -name 'oom-*' \) | wc -l)
slow=$(sed -n 's/^stat::slowest_unit_time_sec: *//p' "$log" | tail -1)
echo "$target: ${executions:-?} executions in ${seconds} s, ${figures:-no coverage line}," \
  "slowest input ${slow:-?} s, crash files: $crashes (log: $log)"
if [ "$status" -ne 0 ]; then
  grep -E 'ERROR|invariant broken|SUMMARY|Test unit written' "$log" | head -20 >&2
  echo "$target: FAILED (exit $status)" >&2
fi
exit "$status"
