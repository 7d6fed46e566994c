#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package as a user does, with tools/package.sh, and keeps the path it printed last in
# OUT_DIR/deb-path for the checks on the package. Where a throwaway root can be had, the build is
# that of a fresh machine of SUITE (fresh_build.sh), which also shows that tools/package.sh
# brings what it needs; elsewhere it is made on this machine.
# Usage: build_deb.sh SOURCE_DIR OUT_DIR SUITE
set -eu
source_dir=$1 out=$2 suite=$3

mkdir -p "$out"
rm -f "$out/deb-path"
rc=0
sh "$(dirname "$0")/fresh_build.sh" "$source_dir" "$out" "$suite" 2>"$out/fresh.err" || rc=$?
case $rc in
0) exit 0 ;;
77) echo "building on this machine, not in a fresh root: $(sed -n "s/^skipped: //p" "$out/fresh.err" | head -n 1)" ;;
*) cat "$out/fresh.err" >&2; exit 1 ;;
esac

"$source_dir/tools/package.sh" "$out" >"$out/package.out"
deb=$(tail -n 1 "$out/package.out")
case $deb in
"$out"/praxel_*.deb) ;;
*) echo "tools/package.sh printed \"$deb\" last, not the path of a .deb in $out" >&2; exit 1 ;;
esac
[ -f "$deb" ] || { echo "tools/package.sh printed $deb, which does not exist" >&2; exit 1; }
# The package build runs the model and window tests itself (dh_auto_test); a build that ran none
# would leave the package untested without failing.
ran=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9][0-9]*\)$/\1/p' "$out/build.log")
[ -n "$ran" ] || { echo "the package build ran no tests: $out/build.log" >&2; exit 1; }
echo "$deb" >"$out/deb-path"
echo "built $deb, its build ran $ran tests"
