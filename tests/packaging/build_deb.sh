#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package as a user does, with tools/package.sh, and keeps the path it printed last in
# OUT_DIR/deb-path for the checks on the package.
# Usage: build_deb.sh SOURCE_DIR OUT_DIR
set -eu
source_dir=$1 out=$2

mkdir -p "$out"
rm -f "$out/deb-path"
"$source_dir/tools/package.sh" "$out" >"$out/package.out"
deb=$(tail -n 1 "$out/package.out")
case $deb in
"$out"/praxel_*.deb) ;;
*) echo "tools/package.sh printed \"$deb\" last, not the path of a .deb in $out" >&2; exit 1 ;;
esac
[ -f "$deb" ] || { echo "tools/package.sh printed $deb, which does not exist" >&2; exit 1; }
echo "$deb" >"$out/deb-path"
echo "built $deb"
