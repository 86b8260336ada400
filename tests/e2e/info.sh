#!/usr/bin/env bash
# --version and --help on the real program with no display at all: each prints to stdout and
# exits 0 without a window, in a folder where it leaves nothing; a look-alike parameter is ignored
# like any other, so that run goes on to need the display and fails for the lack of it.
# usage: info.sh PROGRAM VERSION
set -u
program=$(realpath "$1")
version=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display of any kind: the toolkit would have to fail if the program asked it for a window.
# The usage is in the environment's language; these cases read the Japanese one.
run() {
    (cd "$work/data" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        LC_ALL=ja_JP.UTF-8 SDL_AUDIODRIVER=dummy timeout 20 "$program" "$@") >"$work/out" 2>"$work/err"
}

while IFS='|' read -r name args expected; do
    rm -rf "$work/data"
    mkdir -p "$work/data"
    # shellcheck disable=SC2086 # the cases are plain words
    run $args
    status=$?
    [ $status -eq 0 ] || fail "$name: exit status $status"
    [ ! -s "$work/err" ] || fail "$name: wrote to stderr: $(cat "$work/err")"
    [ -z "$(ls -A "$work/data")" ] || fail "$name: left files: $(ls -A "$work/data")"
    case $expected in
        version) printf 'plavendo %s\n' "$version" | cmp -s - "$work/out" ||
            fail "$name: printed $(cat "$work/out")" ;;
        help) head -n1 "$work/out" | grep -q '^使い方: plavendo ' || fail "$name: no usage line"
            for option in '-d=フォルダ' --version --help; do
                grep -qF -- "$option" "$work/out" || fail "$name: the usage omits $option"
            done ;;
    esac
done <<CASES
version|--version|version
help|--help|help
the first decides|--version --help|version
before any folder|-d=$work/missing --help|help
among ignored ones|-style=x --version -reverse|version
CASES

# In English where the environment does not ask for Japanese; the version is the same in both.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES LANG=C \
    timeout 20 "$program" --help) >"$work/out" 2>&1 || fail "English --help: exit status $?"
head -n1 "$work/out" | grep -q '^Usage: plavendo ' || fail "English --help: $(head -n1 "$work/out")"
for option in '-d=FOLDER' --version --help; do
    grep -qF -- "$option" "$work/out" || fail "the English usage omits $option"
done
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES LANG=C \
    timeout 20 "$program" --version) | cmp -s - <(printf 'plavendo %s\n' "$version") ||
    fail "English --version"

# Not an answered option: the game starts as usual and needs a display it cannot find.
for look_alike in -version --Version -h; do
    rm -rf "$work/data"
    mkdir -p "$work/data"
    run "$look_alike"
    status=$?
    [ $status -eq 1 ] || fail "$look_alike: exit status $status, not the no-display failure"
    [ ! -s "$work/out" ] || fail "$look_alike: printed $(cat "$work/out")"
done

[ $failed -eq 0 ] && echo "all passed"
exit $failed
