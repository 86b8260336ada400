#!/usr/bin/env bash
# The launcher against a stand-in program: the data folder, the first-use picture, and what the
# program is started with.
# Usage: launcher_test.sh LAUNCHER SCRATCH_FOLDER
set -uo pipefail
source "$(dirname "$0")/checks.sh"

launcher=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# A prefix laid out as installed, with blanks in its path; its program only records the folder
# it ran in and its arguments (NUL-separated, so blanks and empty arguments show).
prefix="$work/pre fix"
mkdir -p "$prefix/bin" "$prefix/share/plavendo"
cp "$launcher" "$prefix/bin/plavendo-launcher"
printf 'BM the default picture' >"$prefix/share/plavendo/花.bmp"
cat >"$prefix/bin/plavendo" <<'STUB'
#!/bin/sh
pwd -P >"$RECORD/cwd"
printf '%s\0' "$@" >"$RECORD/args"
STUB
chmod +x "$prefix/bin/plavendo-launcher" "$prefix/bin/plavendo"

record="$work/record"
home="$work/home of player"
mkdir -p "$home" "$work/start"

# run_launcher XDG_DATA_HOME|-unset COMMAND ARGS...: runs the launcher from an unrelated folder
# with a fresh record; the launcher's status is the result.
run_launcher() {
    local xdg=$1
    shift
    rm -rf "$record"
    mkdir -p "$record"
    local env_args=(HOME="$home" RECORD="$record" PATH="$prefix/bin:/usr/bin:/bin")
    if [ "$xdg" = -unset ]; then env_args=(-u XDG_DATA_HOME "${env_args[@]}")
    else env_args+=(XDG_DATA_HOME="$xdg"); fi
    (cd "$work/start" && env "${env_args[@]}" "$@") 2>"$work/stderr"
}

ran_in() { [ -f "$record/cwd" ] && [ "$(cat "$record/cwd")" = "$(cd "$1" && pwd -P)" ]; }
got_args() { printf '%s\0' "$@" | cmp -s - "$record/args"; }
holds_default() { cmp -s "$prefix/share/plavendo/花.bmp" "$1/images/花.bmp"; }

# First use, started by name through PATH as the menu entry does: the folder is made, the
# picture seeded, and the player's own arguments reach the program unchanged and in order.
data="$home/.local/share/plavendo"
run_launcher -unset plavendo-launcher "-d=sub dir" "two  words" "" "-x"
check "first use: the launcher succeeds" [ $? -eq 0 ]
check "first use: the default picture is seeded" holds_default "$data"
check "first use: the program runs in the data folder" ran_in "$data"
check "first use: the arguments are passed on" got_args "-d=sub dir" "two  words" "" "-x"

# What the player put in place of the picture is never replaced: a picture of their own, and a
# link to one that is gone for now.
printf 'BM the player'"'"'s own' >"$work/own.bmp"
for kind in file dangling-link; do
    rm -f "$data/images/花.bmp"
    case $kind in
        file) cp "$work/own.bmp" "$data/images/花.bmp" ;;
        dangling-link) ln -s "$work/gone.bmp" "$data/images/花.bmp" ;;
    esac
    run_launcher -unset "$prefix/bin/plavendo-launcher"
    check "$kind: the program still starts" ran_in "$data"
    case $kind in
        file) check "file: the player's picture stays" cmp -s "$work/own.bmp" "$data/images/花.bmp" ;;
        dangling-link) check "dangling link: the link stays" [ -L "$data/images/花.bmp" ]
            check "dangling link: nothing is written through it" [ ! -e "$work/gone.bmp" ] ;;
    esac
done

# XDG_DATA_HOME decides the folder when it is absolute; unset, empty or relative, it is ignored.
mkdir -p "$work/start/rel"
while IFS='|' read -r name xdg expected; do
    rm -rf "$expected"
    run_launcher "$xdg" "$prefix/bin/plavendo-launcher"
    check "$name: the program runs in $expected" ran_in "$expected"
    check "$name: the picture is seeded there" holds_default "$expected"
done <<EOF_CASES
absolute with blanks|$work/xdg data/share|$work/xdg data/share/plavendo
empty||$data
relative|rel|$data
EOF_CASES
check "relative: nothing is made beside the start folder" [ ! -e "$work/start/rel/plavendo" ]

# Reached through a link in another folder (as a games folder might link it), the launcher still
# finds the program and the picture beside its real location.
mkdir -p "$work/links"
ln -s "$prefix/bin/plavendo-launcher" "$work/links/plavendo-launcher"
rm -rf "$data"
run_launcher -unset "$work/links/plavendo-launcher"
check "through a link: the program runs in the data folder" ran_in "$data"
check "through a link: the picture is seeded" holds_default "$data"

# Without the default picture the game still starts (it falls back to number panels), and the
# launcher says what is missing.
mv "$prefix/share/plavendo/花.bmp" "$work/default.bmp"
rm -rf "$data"
run_launcher -unset "$prefix/bin/plavendo-launcher"
check "no default picture: the program still starts" ran_in "$data"
check "no default picture: nothing is seeded" [ ! -e "$data/images/花.bmp" ]
check "no default picture: the launcher names it" grep -q "share/plavendo/花.bmp" "$work/stderr"
mv "$work/default.bmp" "$prefix/share/plavendo/花.bmp"

# A data folder that cannot be made stops the launcher before the program starts.
printf 'not a folder' >"$work/blocker"
run_launcher "$work/blocker" "$prefix/bin/plavendo-launcher"
check "unusable folder: the launcher fails" [ $? -ne 0 ]
check "unusable folder: the program is not started" [ ! -e "$record/cwd" ]
check "unusable folder: the launcher names it" grep -q "$work/blocker/plavendo" "$work/stderr"

verdict
