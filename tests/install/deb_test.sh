#!/usr/bin/env bash
# The Debian package made by CPack: lintian's verdict, its fields and paths, the version in every
# place that names it, the binaries stripped and free of rpath; then, in a scratch root, the
# install of the previous release, the upgrade over it, remove and purge, with a player's data
# folder beside them.
# Usage: deb_test.sh BUILD_FOLDER SCRATCH_FOLDER VERSION SOURCE_FOLDER PREVIOUS_BUILD_FOLDER
#                    PREVIOUS_VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"

build=$1
work=$2
version=$3
source_dir=$4
previous_build=$5
previous_version=$6
rm -rf "$work"
mkdir -p "$work"
arch=$(dpkg --print-architecture)

# make_package BUILD_FOLDER OUT_FOLDER VERSION: the package of that build, or the test ends.
make_package() {
    if ! cpack -G DEB -B "$2" --config "$1/CPackConfig.cmake" >"$2.log" 2>&1; then
        cat "$2.log" >&2
        echo "FAIL: cpack in $1" >&2
        exit 1
    fi
    local deb="$2/plavendo_${3}_$arch.deb"
    if [ ! -f "$deb" ]; then
        ls "$2" >&2
        echo "FAIL: no package named $(basename "$deb")" >&2
        exit 1
    fi
}
make_package "$build" "$work/new" "$version"
deb="$work/new/plavendo_${version}_$arch.deb"

# Lintian's whole output is part of the test's log.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
echo "--- lintian $(lintian --version | sed 's/^Lintian v//'):"
cat "$work/lintian.log"
echo "--- (status $lintian_status)"
check "lintian finds no error and no warning" [ $lintian_status -eq 0 ]

field() { dpkg-deb -f "$deb" "$1"; }
check "Package" [ "$(field Package)" = plavendo ]
check "Version" [ "$(field Version)" = "$version" ]
check "Section" [ "$(field Section)" = games ]
check "Maintainer" [ "$(field Maintainer)" = "Plavendo developers <developers@plavendo.invalid>" ]
check "Description" [ -n "$(field Description | sed -n 2p)" ]

# The first ones come from the libraries the program links (found by dpkg-shlibdeps); the rest
# are run-time needs that no library names.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libqt6widgets6 libstdc++6 libc6 \
    fonts-ipafont-gothic fonts-ipaexfont-gothic timgm6mb-soundfont qt6-qpa-plugins libqt6sql6-sqlite \
    qt6-translations-l10n; do
    check "depends on $package" grep -qx "$package" <<<"$depends"
done
# The sound library is opened at the first sound; without it the game plays in silence.
check "recommends the sound library and the accessibility bus" \
    [ "$(field Recommends)" = "libsdl2-mixer-2.0-0, at-spi2-core" ]
check "does not require the sound library" [ -z "$(grep -x 'libsdl2.*' <<<"$depends")" ]

dpkg-deb -c "$deb" >"$work/contents"
while read -r file; do
    check "holds /usr/$file" grep -qF " ./usr/$file" "$work/contents"
done < <(installed_files)
check "nothing in /usr/bin" [ -z "$(grep -F ' ./usr/bin/' "$work/contents")" ]
check "every folder is rwxr-xr-x" [ -z "$(grep '^d' "$work/contents" | grep -v '^drwxr-xr-x root/root ')" ]
while read -r program; do
    check "/usr/games/$program is executable" grep -qE "^-rwxr-xr-x root/root .* ./usr/games/$program\$" \
        "$work/contents"
    check "a manual page for $program" grep -qF " ./usr/share/man/man6/$program.6.gz" "$work/contents"
    check "a Japanese manual page for $program" \
        grep -qF " ./usr/share/man/ja/man6/$program.6.gz" "$work/contents"
done < <(installed_programs)

# The unpacked files: the binaries as shipped, and every place that names the version.
tree="$work/unpacked"
dpkg-deb -x "$deb" "$tree"
for elf in "$tree"/usr/games/*; do
    file -b "$elf" | grep -q '^ELF' || continue
    name=$(basename "$elf")
    check "$name is stripped" grep -q ', stripped' <<<"$(file -b "$elf")"
    check "$name has no debug sections" [ -z "$(readelf -S -W "$elf" | grep -F .debug_)" ]
    check "$name has no rpath" [ -z "$(readelf -d -W "$elf" | grep -E 'RPATH|RUNPATH')" ]
done
check "the program's --version" [ "$("$tree/usr/games/plavendo" --version)" = "plavendo $version" ]
check "the changelog's newest entry" \
    [ "$(zcat "$tree/usr/share/doc/plavendo/changelog.gz" | head -n1)" = "plavendo ($version) unstable; urgency=medium" ]
check "the metadata's newest release" \
    [ "$(grep -o '<release version="[^"]*"' "$tree/usr/share/metainfo/org.plavendo.Plavendo.metainfo.xml" | head -n1)" = "<release version=\"$version\"" ]
for folder in man6 ja/man6; do
    while read -r program; do
        page="$tree/usr/share/man/$folder/$program.6.gz"
        [ -L "$page" ] && continue
        check "the manual page $folder/$program" zgrep -q "^\\.TH .* \"Plavendo $version\"" "$page"
    done < <(installed_programs)
done
check "the copyright is machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$tree/usr/share/doc/plavendo/copyright"

# The previous release, built from this tree with only its version changed.
mkdir -p "$previous_build"
launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[^=]*=//p' "$build/CMakeCache.txt")
# The catalogue is checked as strictly as in the build under test, which has checked it already.
strict=$(sed -n 's/^PLAVENDO_STRICT_TRANSLATIONS:[^=]*=//p' "$build/CMakeCache.txt")
if ! { cmake -S "$source_dir" -B "$previous_build" -DPLAVENDO_VERSION_OVERRIDE="$previous_version" \
    -DPLAVENDO_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
    -DPLAVENDO_STRICT_TRANSLATIONS="${strict:-ON}" &&
    cmake --build "$previous_build" -j2; } >"$work/previous-build.log" 2>&1; then
    tail -n 40 "$work/previous-build.log" >&2
    echo "FAIL: building the previous release" >&2
    exit 1
fi
make_package "$previous_build" "$work/old" "$previous_version"
old_deb="$work/old/plavendo_${previous_version}_$arch.deb"

# A scratch root with a dpkg database of its own. The libraries the program needs are the host's,
# so dependencies are not checked here; the package has no maintainer scripts to run.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/usr/games" \
    "$root/usr/share/doc/other" "$root/tmp"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
echo "another game" >"$root/usr/games/other-game"
echo "another package's file" >"$root/usr/share/doc/other/copyright"
pkg() { dpkg --root="$root" --force-depends --force-not-root --log=/dev/null "$@" >>"$work/dpkg.log" 2>&1; }
status() { dpkg-query --root="$root" -W -f='${db:Status-Abbrev}${Version}' plavendo 2>/dev/null; }
# Every path under the root but the database and the player's home.
snapshot() { (cd "$root" && find . -path ./var/lib/dpkg -prune -o -path ./home -prune -o -print | sort); }
snapshot >"$work/before"

# play LABEL: the installed launcher starts the installed game on the player's data folder, which
# it makes on first use; the game must write its settings and scores there and still be running.
# The two files are removed first, so that only this game's own writes count: those a previous
# run left would pass for a game that crashed at start.
home="$root/home/player"
data="$home/.local/share/plavendo"
mkdir -p "$home"
size_is() { [ -f "$1" ] && [ "$(stat -c %s "$1")" -eq "$2" ]; }
play() {
    rm -f "$data/Plavendo.dat" "$data/score.dat"
    (cd "$root/tmp" && exec env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
        SDL_AUDIODRIVER=dummy "$root/usr/games/plavendo-launcher") >"$work/game-$1.log" 2>&1 &
    local game=$!
    local written=1
    for _ in $(seq 600); do
        if size_is "$data/Plavendo.dat" 800 && size_is "$data/score.dat" 256; then
            written=0
            break
        fi
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game" 2>/dev/null
    local running=$?
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null
    [ $written -eq 0 ] && [ $running -eq 0 ] && return 0
    cat "$work/game-$1.log" >&2
    return 1
}
# The player's data folder as it stands: every file with its bytes.
data_state() { (cd "$data" && find . -type f -exec sha256sum {} + | sort -k2); }

check "the previous release installs" pkg --install "$old_deb"
check "the previous release is installed" [ "$(status)" = "ii $previous_version" ]
check "the previous program says its version" \
    [ "$("$root/usr/games/plavendo" --version)" = "plavendo $previous_version" ]
check "the previous release plays" play previous
# What the player made of it: a picture of their own in place of the default one, and a save.
printf 'BM the player'"'"'s own picture' >"$data/images/花.bmp"
printf 'the saved game' >"$data/game.dat"
data_state >"$work/data-before"

check "this release installs over it" pkg --install "$deb"
check "this release is installed" [ "$(status)" = "ii $version" ]
check "the program is this release's" [ "$("$root/usr/games/plavendo" --version)" = "plavendo $version" ]
while read -r file; do
    check "upgraded: /usr/$file" [ -e "$root/usr/$file" ]
done < <(installed_files)
check "the upgrade kept the data folder" cmp -s "$work/data-before" <(data_state)
check "this release plays on the same data folder" play upgraded
check "playing kept the player's picture and save" \
    diff <(grep -E ' ./(images/花.bmp|game.dat)$' "$work/data-before") \
    <(data_state | grep -E ' ./(images/花.bmp|game.dat)$')
data_state >"$work/data-played"

check "remove succeeds" pkg --remove plavendo
check "remove uninstalls the program" [ ! -e "$root/usr/games/plavendo" ]
check "remove leaves the player's data" cmp -s "$work/data-played" <(data_state)
check "purge succeeds" pkg --purge plavendo
check "purge leaves nothing of the package" [ -z "$(status | grep -v '^un')" ]
check "purge leaves the player's data" cmp -s "$work/data-played" <(data_state)
check "purge removes only what the package installed" diff "$work/before" <(snapshot)
[ "$failed" -eq 0 ] || cat "$work/dpkg.log" >&2

verdict
