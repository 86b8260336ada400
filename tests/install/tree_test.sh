#!/usr/bin/env bash
# An install into a scratch prefix: every file in place, the menu entry and the metadata valid
# and linked to each other, the manual readable, and the installed launcher starting the real
# program on the player's data folder with the installed media.
# Usage: tree_test.sh BUILD_FOLDER SCRATCH_FOLDER PROJECT_VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"

build=$1
work=$2
version=$3
id=org.plavendo.Plavendo
rm -rf "$work"
mkdir -p "$work/prefix"
prefix=$(cd "$work/prefix" && pwd -P)

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
fi

while read -r file; do
    check "installed: $file" [ -f "$prefix/$file" ]
done < <(installed_files)
while read -r program; do
    check "executable: games/$program" [ -x "$prefix/games/$program" ]
done < <(installed_programs)

# png_size FILE: "WIDTH HEIGHT" from the header of a PNG file, nothing for another file.
png_size() {
    [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || return 0
    od -An -tu1 -j16 -N8 "$1" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
for size in 16 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    check "icon ${size}x${size} is a PNG of that size" [ "$(png_size "$png")" = "$size $size" ]
done

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
check "desktop-file-validate" quietly desktop-file-validate "$desktop"
check "appstreamcli validate" quietly appstreamcli validate --no-net --strict "$metainfo"

# The links between the files, which each validator alone cannot see.
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "the menu entry runs the installed launcher" [ -x "$prefix/games/$(entry Exec)" ]
check "the menu entry's icon is the installed one" [ "$(entry Icon)" = "$id" ]
check "the metadata launches the installed menu entry" \
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
check "the metadata names the project's version as its newest release" \
    [ "$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1)" = "<release version=\"$version\"" ]

# Every page in English (man6) and in Japanese (ja/man6): groff warns of a line it cannot break,
# which is what a Japanese line without break points is.
for folder in man6 ja/man6; do
    while read -r program; do
        manual="$prefix/share/man/$folder/$program.6.gz"
        check "the manual $folder/$program is gzip" gzip -t "$manual"
        zcat "$manual" | groff -k -man -Tutf8 -ww -z 2>"$work/groff.log"
        check "the manual $folder/$program formats without warnings" [ ! -s "$work/groff.log" ]
        [ -s "$work/groff.log" ] && cat "$work/groff.log" >&2
        check "the manual $folder/$program names the project's version" \
            zgrep -q "^\\.TH .* \"Plavendo $version\"" "$manual"
    done < <(installed_programs)
done
while read -r program; do
    check "the manual man6/$program is the English one" \
        zgrep -qx '\.SH NAME' "$prefix/share/man/man6/$program.6.gz"
    check "the manual ja/man6/$program is the Japanese one" \
        zgrep -qx '\.SH 名前' "$prefix/share/man/ja/man6/$program.6.gz"
done < <(installed_programs)

# man picks the page of the reader's locale. A machine need not have a Japanese locale, so the
# test compiles one of its own from the locale sources (Debian's locales package), when present.
# man_page PROGRAM [VARIABLE=VALUE...]: the file man opens for the page, its links followed.
man_page() {
    local program=$1
    shift
    env MANPATH="$prefix/share/man" "$@" man -w 6 "$program" 2>/dev/null
}
locales="$work/locales"
mkdir -p "$locales"
japanese=
if [ -f /usr/share/i18n/locales/ja_JP ] &&
    { localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" >/dev/null 2>&1 ||
        [ -f "$locales/ja_JP.UTF-8/LC_CTYPE" ]; }; then
    japanese=1
else
    echo "skipped: man in a Japanese locale (no locale sources; Debian's locales package has them)"
fi
while read -r program; do
    check "man in the C locale opens the English page of $program" \
        [ "$(man_page "$program" LC_ALL=C.UTF-8)" = \
            "$(readlink -f "$prefix/share/man/man6/$program.6.gz")" ]
    [ -n "$japanese" ] || continue
    check "man in a Japanese locale opens the Japanese page of $program" \
        [ "$(man_page "$program" LOCPATH="$locales" LC_ALL=ja_JP.UTF-8)" = \
            "$(readlink -f "$prefix/share/man/ja/man6/$program.6.gz")" ]
done < <(installed_programs)

# The installed launcher and program together, offscreen and without sound: the settings and
# scores appear in the player's data folder (never where the launcher was started), beside the
# seeded picture, and the settings name the installed default music, which the program found
# from its own location.
home="$work/home"
data="$home/.local/share/plavendo"
mkdir -p "$home" "$work/start"
(cd "$work/start" && exec env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
    SDL_AUDIODRIVER=dummy "$prefix/games/plavendo-launcher") >"$work/game.log" 2>&1 &
game=$!
for _ in $(seq 600); do
    [ -s "$data/Plavendo.dat" ] && [ -s "$data/score.dat" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
check "the game is running" kill -0 "$game"
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
check "the game wrote its settings in the data folder" [ -s "$data/Plavendo.dat" ]
check "the game wrote its scores in the data folder" [ -s "$data/score.dat" ]
check "nothing was written where the launcher started" [ -z "$(ls -A "$work/start")" ]
check "the data folder holds the installed picture" \
    cmp -s "$prefix/share/plavendo/花.bmp" "$data/images/花.bmp"
check "the settings name the installed music" \
    grep -qaF "$prefix/share/plavendo/bgm.mid" "$data/Plavendo.dat"
[ "$failed" -eq 0 ] || cat "$work/game.log" >&2

verdict
