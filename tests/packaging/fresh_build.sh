#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package with tools/package.sh as an administrator would on a fresh machine: in a
# throwaway copy of a minimal root of SUITE, where nothing but apt is installed, from a copy of
# the source tree. Then checks that the build ran the package's tests, or, with nocheck, that it
# ran none and did without the test-only build dependencies. The packages built are copied into
# OUT_DIR, with the path of the .deb in OUT_DIR/deb-path. Exits 77, which CTest reports as
# skipped, where no root can be had (not root, the archive out of reach).
# Usage: fresh_build.sh SOURCE_DIR OUT_DIR SUITE [nocheck]
set -eu
source_dir=$1 out=$2 suite=$3 nocheck=${4:-}
skip=77
here=$(dirname "$0")
. "$here/throwaway_root.sh"
throwaway_root_possible
rc=0
tarball=$(sh "$here/minbase_root.sh" "$source_dir" "$suite") || rc=$?
[ "$rc" = 0 ] || exit "$rc"

root=$out/root
trap 'rm -rf --one-file-system "$root"' EXIT
rm -rf "$out/deb-path" "$out"/praxel*
throwaway_root_unpack "$tarball" "$root"
mkdir -p "$root/root/praxel"
(cd "$source_dir" && tar -c --exclude=./build --exclude-vcs .) | tar -x -C "$root/root/praxel"

rc=0
throwaway_root_run "$root" ${nocheck:+DEB_BUILD_OPTIONS=nocheck} /root/praxel/tools/package.sh /root/out \
    >"$out/package.log" 2>&1 || rc=$?
cp "$root/root/out/build.log" "$out/" 2>/dev/null || true
if [ "$rc" != 0 ]; then
    tail -n 30 "$out/package.log" >&2
    echo "tools/package.sh failed in a fresh $suite root (exit $rc); its log is $out/package.log" >&2
    exit 1
fi
deb=$(tail -n 1 "$out/package.log")
case $deb in
/root/out/praxel_*.deb) ;;
*) echo "tools/package.sh printed \"$deb\" last, not the path of a .deb" >&2; exit 1 ;;
esac

ran=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9][0-9]*\)$/\1/p' "$out/build.log")
if [ -z "$nocheck" ]; then
    [ -n "$ran" ] || { echo "the package build in a fresh $suite root ran no tests: $out/build.log" >&2; exit 1; }
    said="its build ran $ran tests"
else
    ! grep -q 'tests passed\|tests failed' "$out/build.log" ||
        { echo "the nocheck build ran tests: $out/build.log" >&2; exit 1; }
    # Without the profile the test-only build dependencies would be wanted: they were never
    # installed.
    unmet=$(throwaway_root_run "$root" sh -c 'cd /root/praxel && dpkg-checkbuilddeps 2>&1' || true)
    # Debian 12's dpkg writes "Unmet", Debian 13's "unmet".
    printf '%s\n' "$unmet" | grep -qi 'unmet build dependencies' || {
        echo "the nocheck build installed the test-only build dependencies too: $unmet" >&2
        exit 1
    }
    said="no tests, without${unmet#*dependencies:}"
fi
cp "$root/root/out"/praxel* "$out/"
echo "$out/$(basename "$deb")" >"$out/deb-path"
echo "built $(basename "$deb") in a fresh $suite root, $said"
