#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package with tools/package.sh as an administrator would on a fresh machine: in a
# throwaway copy of a minimal root of SUITE, where nothing but apt is installed, from a copy of
# the source tree. Then checks that the build ran the package's tests, or, with nocheck, that it
# ran none and did without the test-only build dependencies. The packages built are copied into
# OUT_DIR, with the path of the .deb in OUT_DIR/deb-path. Exits 77, which CTest reports as
# skipped, where no root can be had (not root, the archive out of reach).
# With new-version, a new entry is added to debian/changelog first, with the command the README
# gives, and the package must carry its version.
# Usage: fresh_build.sh SOURCE_DIR OUT_DIR SUITE [nocheck] [new-version]
set -eu
source_dir=$1 out=$2 suite=$3 nocheck=${4:-} new_version=${5:-}
skip=77
here=$(dirname "$0")
. "$here/throwaway_root.sh"
root=$out/root
rm -rf "$out/deb-path" "$out"/praxel*
throwaway_root "$suite" "$root"
mkdir -p "$root/root/praxel"
(cd "$source_dir" && tar -c --exclude=./build --exclude-vcs .) | tar -x -C "$root/root/praxel"
if [ -n "$new_version" ]; then
    old=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
    new_version=$(echo "$old" | awk -F. -v OFS=. '{ $NF += 1; print }')
    # The README's command for a version of one's own, with its version and words.
    (cd "$root/root/praxel" &&
        { printf 'praxel (%s) bookworm; urgency=medium\n\n  * A change made at the school.\n\n -- School administrator <admin@school.invalid>  %s\n\n' "$new_version" "$(date -R)"; cat debian/changelog; } >debian/changelog.new && mv debian/changelog.new debian/changelog)
fi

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
if [ -n "$new_version" ]; then
    built=$(dpkg-deb --field "$root$deb" Version)
    [ "$built" = "$new_version" ] ||
        { echo "a new entry of $new_version in debian/changelog gave a package of $built" >&2; exit 1; }
    said="$said, as the new version $new_version"
fi
cp "$root/root/out"/praxel* "$out/"
echo "$out/$(basename "$deb")" >"$out/deb-path"
echo "built $(basename "$deb") in a fresh $suite root, $said"
