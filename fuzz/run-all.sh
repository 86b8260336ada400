#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, one after another; fails when any of them fails.
# Usage: fuzz/run-all.sh SECONDS
set -uo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: fuzz/run-all.sh SECONDS}
targets=(setting game score cmdline cp932 midi puzzle_code)
# The picture target needs the windows' libraries (Qt 6).
if pkg-config --exists Qt6Widgets 2>/dev/null || [ -d /usr/lib/x86_64-linux-gnu/cmake/Qt6Widgets ]; then
  targets+=(picture)
fi

failed=()
for t in "${targets[@]}"; do
  bash fuzz/run.sh "$t" "$seconds" || failed+=("$t")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
