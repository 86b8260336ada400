#!/usr/bin/env bash
# The Debian package made by CPack: its name, version, section and dependencies, and that it
# holds every installed file under /usr with the programs executable.
# Usage: deb_test.sh BUILD_FOLDER SCRATCH_FOLDER PROJECT_VERSION
set -uo pipefail
source "$(dirname "$0")/checks.sh"

build=$1
work=$2
version=$3
rm -rf "$work"
mkdir -p "$work"

if ! cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
fi
deb="$work/plavendo_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
    ls "$work" >&2
    echo "FAIL: no package named $(basename "$deb")" >&2
    exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
check "Package" [ "$(field Package)" = plavendo ]
check "Version" [ "$(field Version)" = "$version" ]
check "Section" [ "$(field Section)" = games ]
check "Maintainer" [ "$(field Maintainer)" = "Plavendo developers <developers@plavendo.invalid>" ]
check "Description" [ -n "$(field Description | sed -n 2p)" ]

# The first ones come from the libraries the program links (found by dpkg-shlibdeps); the rest
# are run-time needs that no library names.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in libqt6widgets6 libsdl2-mixer-2.0-0 libstdc++6 libc6 \
    fonts-ipafont-gothic fonts-ipaexfont-gothic timgm6mb-soundfont qt6-qpa-plugins; do
    check "depends on $package" grep -qx "$package" <<<"$depends"
done

dpkg-deb -c "$deb" >"$work/contents"
while read -r file; do
    check "holds /usr/$file" grep -qF " ./usr/$file" "$work/contents"
done < <(installed_files)
for program in plavendo plavendo-launcher; do
    check "/usr/bin/$program is executable" grep -qE "^-rwxr-xr-x .* ./usr/bin/$program\$" \
        "$work/contents"
done

verdict
