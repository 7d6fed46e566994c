#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that everything installed under TREE that shows a version shows VERSION, the package's
# own (debian/changelog's): both programs' --version, the manual pages in English and Russian,
# and the newest release of the AppStream entry. The package build runs it on its install tree,
# the packaging tests on the built package and on a machine that installed it.
# Usage: check_version.sh TREE VERSION   (TREE: / for the installed package)
set -eu
tree=${1%/} version=$2
status=0
fault() {
    echo "$*" >&2
    status=1
}

for program in praxel praxel_plain; do
    said=$(QT_QPA_PLATFORM=offscreen "$tree/usr/bin/$program" --version 2>&1) || true
    [ "$said" = "$program $version" ] || fault "$program --version says \"$said\", not \"$program $version\""
done
for page in "$tree"/usr/share/man/man1/praxel.1* "$tree"/usr/share/man/ru/man1/praxel.1*; do
    [ -f "$page" ] || { fault "no manual page $page"; continue; }
    heading=$(zcat -f "$page" | grep '^\.TH ' || true)
    case $heading in
    *"\"praxel $version\""*) ;;
    *) fault "${page#"$tree"}: \"$heading\" does not name praxel $version" ;;
    esac
done
metainfo=$tree/usr/share/metainfo/praxel.metainfo.xml
newest=$(sed -n 's/^ *<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fault "${metainfo#"$tree"}: the newest release is \"$newest\", not $version"
[ "$status" = 0 ] && echo "both programs, both manual pages and the AppStream entry show $version"
exit "$status"
