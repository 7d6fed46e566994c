#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_deb.sh BUILD_DIR OUT_DIR EXPECT_PROGRAMS(0|1)
set -eu
build=$1 out=$2 expect_programs=$3

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; exit 1; }
set -- "$out"/praxel_*.deb
[ -f "$1" ] || { echo "no praxel_*.deb made" >&2; exit 1; }
deb=$1

status=0
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    value=$(field "$1")
    if [ "$value" != "$2" ]; then
        echo "$1: '$value', expected '$2'" >&2
        status=1
    fi
}
expect_depends() {
    if ! field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$1"; then
        echo "Depends lacks $1: $(field Depends)" >&2
        status=1
    fi
}
expect_file() {
    if ! dpkg-deb --contents "$deb" | awk '{print $6}' | grep -qx "./usr/$1"; then
        echo "package lacks /usr/$1" >&2
        return 1
    fi
}

expect_field Package praxel
expect_field Section education
expect_field Architecture "$(dpkg --print-architecture)"
expect_depends libqt6svg6
expect_depends fonts-liberation2
expect_depends qt6-translations-l10n
grep -v '^#' "$(dirname "$0")/installed_files.txt" | while read -r path kind; do
    [ "$kind" = program ] && [ "$expect_programs" != 1 ] && continue
    expect_file "$path" || exit 1
done || status=1
if [ "$expect_programs" = 1 ]; then
    # Computed by dpkg-shlibdeps from the programs' own links.
    expect_depends libqt6widgets6
    expect_depends libc6
fi
[ "$status" = 0 ] && echo "$(basename "$deb"): Depends: $(field Depends)"
exit "$status"
