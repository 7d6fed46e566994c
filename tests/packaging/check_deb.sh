#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the fields and contents of the package of the last build, and that its debug package
# holds the symbols of both programs.
# Usage: check_deb.sh OUT_DIR
set -eu
deb=$(cat "$1/deb-path")
arch=$(dpkg --print-architecture)

status=0
fault() {
    echo "$*" >&2
    status=1
}
field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fault "$1: '$(field "$1")', expected '$2'"
}
# One entry of Depends, alternatives included, without its version constraint.
expect_depends() {
    field Depends | tr ',' '\n' | sed 's/([^)]*)//g; s/  */ /g; s/^ //; s/ $//' | grep -qxF "$1" ||
        fault "Depends lacks $1: $(field Depends)"
}

expect_field Package praxel
expect_field Section education
expect_field Architecture "$arch"
# What Qt loads at run time, which no link shows, and the sound client loaded at the first tone.
expect_depends libpulse0
expect_depends qt6-translations-l10n
# The real Liberation 2 and the SVG plugins on Debian 12 and 13 alike, which take other package
# names on each: the version constraints are the point, so these entries are compared whole.
expect_depends_exactly() {
    field Depends | tr ',' '\n' | sed 's/^ *//; s/ *$//' | grep -qxF "$1" ||
        fault "Depends lacks $1: $(field Depends)"
}
expect_depends_exactly "fonts-liberation (>= 1:2) | fonts-liberation2"
expect_depends_exactly "qt6-svg-plugins | libqt6svg6 (<< 6.7.2-5~)"
# Computed by dpkg-shlibdeps from the programs' own links.
expect_depends libqt6widgets6
expect_depends libc6

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
while read -r path kind; do
    case $path in '' | '#'*) continue ;; esac
    [ "$kind" = man ] && path=$path.gz
    if [ "$kind" = doc ]; then
        printf '%s\n' "$contents" | grep -qxF -e "./usr/$path" -e "./usr/$path.gz" ||
            fault "package lacks /usr/$path(.gz)"
        continue
    fi
    printf '%s\n' "$contents" | grep -qxF "./usr/$path" || fault "package lacks /usr/$path"
done <"$(dirname "$0")/installed_files.txt"

# The programs are stripped (lintian checks that); their symbols are in praxel-dbgsym, filed
# under each program's build id.
dbgsym=$(dirname "$deb")/praxel-dbgsym_$(field Version)_$arch.deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work"
debug_files=$(dpkg-deb --contents "$dbgsym" | awk '{print $6}')
# Everything that shows a version shows the package's.
sh "$(dirname "$0")/check_version.sh" "$work" "$(field Version)" >/dev/null || status=1
for program in praxel praxel_plain; do
    # An installed Debian program finds its libraries where the system keeps them: a RUNPATH
    # ($ORIGIN and the like) would let a file beside it take their place.
    if readelf --dynamic "$work/usr/bin/$program" | grep -q 'RUNPATH\|RPATH'; then
        fault "$program carries $(readelf --dynamic "$work/usr/bin/$program" | grep 'RUNPATH\|RPATH')"
    fi
    id=$(readelf --notes "$work/usr/bin/$program" | sed -n 's/^ *Build ID: *//p')
    debug=./usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug
    printf '%s\n' "$debug_files" | grep -qxF "$debug" ||
        fault "$(basename "$dbgsym") lacks $debug, the symbols of $program"
done

[ "$status" = 0 ] && echo "$(basename "$deb"): Depends: $(field Depends)"
exit "$status"
