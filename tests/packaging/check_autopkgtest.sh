#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the package's autopkgtest (debian/tests) on the package of the last build, installed in a
# throwaway copy of a minimal root of this machine's release. Exits 77, which CTest reports as
# skipped, where it cannot run (not root, the archive out of reach).
# Usage: check_autopkgtest.sh OUT_DIR SOURCE_DIR
set -eu
out=$1 source_dir=$2
deb=$(cat "$out/deb-path")
skip=77
. "$(dirname "$0")/throwaway_root.sh"
results=$out/autopkgtest
work=$(mktemp -d)
# --one-file-system: were a mount of /dev still in the root, rm would stop at it. Set before the
# root is made, whose own trap this replaces: a skip there leaves no folder behind.
trap 'sh "$root_tool" stop "$work/root"; rm -rf --one-file-system "$work"' EXIT
throwaway_root "$(. /etc/os-release && echo "$VERSION_CODENAME")" "$work/root"
trap 'sh "$root_tool" stop "$work/root"; rm -rf --one-file-system "$work"' EXIT
rm -rf "$results"
mkdir "$work/source"
# The tests and the control files are all autopkgtest reads of the source.
cp -r "$source_dir/debian" "$work/source/"

rc=0
sh "$root_tool" mounted "$work/root" \
    autopkgtest --no-built-binaries --setup-commands="apt-get update -q" \
    --output-dir="$results" --summary-file="$out/autopkgtest.summary" \
    "$deb" "$work/source/" -- chroot "$work/root" >"$out/autopkgtest.log" 2>&1 || rc=$?
# 0: every test passed; 8: no test but superficial ones, all passed, which the summary shows.
# Anything else, a skipped test (2) included, is not a pass.
summary=$(cat "$out/autopkgtest.summary" 2>/dev/null || true)
if [ "$rc" = 8 ] && [ -n "$summary" ] && ! printf '%s\n' "$summary" | grep -qv ' PASS'; then
    rc=0
fi
if [ "$rc" != 0 ]; then
    echo "autopkgtest (exit $rc) on $(basename "$deb"):" >&2
    cat "$out/autopkgtest.summary" >&2 2>/dev/null || tail -n 30 "$out/autopkgtest.log" >&2
    echo "the whole log is $out/autopkgtest.log" >&2
    exit 1
fi
echo "autopkgtest on $(basename "$deb"): $(printf '%s\n' "$summary" | tr -s ' ' | paste -sd ';' -)"
