#!/usr/bin/env bash
# The real program where no display can be opened, one row per way that happens: one line on
# stderr in the program's words, exit code 1 (never the toolkit's abort), nothing created. The
# settings are not read yet there, so the line follows the environment's language: Japanese for
# the rows, and English once at the end.
# Usage: no_display_test.sh PATH-TO-plavendo
set -uo pipefail
program=$(realpath "$1")
expected="Plavendo: 画面(ディスプレイ)に接続できません。DISPLAY(または WAYLAND_DISPLAY)の設定を確かめてください。"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A display number that no server holds.
for n in $(seq 59 69); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
absent=":$n"

failed=0
# row NAME [VAR=VALUE ...] [-- PARAMETERS ...]: the program started with only those variables
# about the display set.
row() {
  local name=$1 vars=() params=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
  [ "${1:-}" = -- ] && { shift; params=("$@"); }
  rm -rf "$work/data" && mkdir "$work/data"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE LC_ALL=ja_JP.UTF-8 "${vars[@]}" \
    SDL_AUDIODRIVER=dummy timeout 20 "$program" "${params[@]}" "-d=$work/data" \
    >"$work/out" 2>"$work/err"
  local status=$? problem=
  if [ "$status" -ne 1 ]; then
    problem="exit code $status, expected 1"
  elif [ "$(cat "$work/err")" != "$expected" ]; then
    problem="stderr was: $(cat "$work/err")"
  elif [ -n "$(ls -A "$work/data")" ]; then
    problem="files were created: $(ls -A "$work/data")"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem"
    failed=$((failed + 1))
  else
    echo "ok: $name"
  fi
}

row "no display at all"
row "DISPLAY empty" DISPLAY=
row "DISPLAY set, no server" "DISPLAY=$absent"
row "the X platform asked for, no server" "DISPLAY=$absent" QT_QPA_PLATFORM=xcb
row "WAYLAND_DISPLAY set, no compositor" "WAYLAND_DISPLAY=plavendo-none-$$"
row "a Wayland session, neither server there" XDG_SESSION_TYPE=wayland \
  "WAYLAND_DISPLAY=plavendo-none-$$" "DISPLAY=$absent"
# The toolkit's own option is a parameter like any other: it picks no platform.
row "-platform offscreen on the command line" "DISPLAY=$absent" -- -platform offscreen

expected="Plavendo: cannot connect to the display. Check the setting of DISPLAY (or WAYLAND_DISPLAY)."
row "no display, in English" LC_ALL=C.UTF-8

[ "$failed" -eq 0 ] || { echo "FAIL: $failed rows"; exit 1; }
