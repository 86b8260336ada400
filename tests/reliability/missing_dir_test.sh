#!/usr/bin/env bash
# The real program given a -d= folder that does not exist, on a virtual display: it shows one
# error box, ends with exit code 1 once the box is answered, and creates nothing anywhere.
# Usage: missing_dir_test.sh PATH-TO-plavendo
set -uo pipefail
program=$(realpath "$1")

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&3 || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/cwd" "$work/home"
missing=/nonexistent-plavendo-$$/data
(cd "$work/cwd" && HOME="$work/home" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb \
  "$program" "-d=$missing" >"$work/out.log" 2>&1) &
pid=$!

# The error box is the program's only window; answer it with its default button.
box=
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^エラー$' 2>/dev/null | head -1)
  [ -n "$box" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
[ -n "$box" ] || { kill "$pid" 2>/dev/null; fail "no error box appeared ($(cat "$work/out.log"))"; }
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return 2>/dev/null  # the release may reach a box already gone

for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; fail "the program kept running after the box"; fi
wait "$pid"
status=$?

[ "$status" -eq 1 ] || fail "exit code $status, expected 1 ($(cat "$work/out.log"))"
[ -z "$(ls -A "$work/cwd")" ] || fail "files were created in the working folder: $(ls -A "$work/cwd")"
[ ! -e "${missing%/data}" ] || fail "the missing folder was created"
[ -z "$(find "$work/home" -name 'Plavendo.dat' -o -name 'score.dat')" ] || fail "data files in HOME"
echo "ok: one error box, exit code 1, nothing created"
