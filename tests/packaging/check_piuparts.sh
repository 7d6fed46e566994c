#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs piuparts on the package of the last build in a throwaway minimal root of this machine's
# release: install, purge, install again, with nothing left behind and no error or warning.
# Exits 77, which CTest reports as skipped, where it cannot run (not root, the archive out of
# reach).
# Usage: check_piuparts.sh OUT_DIR SOURCE_DIR
set -eu
deb=$(cat "$1/deb-path")
source_dir=$2
skip=77

suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
rc=0
tarball=$(sh "$source_dir/tools/debian-root.sh" tarball "$suite") || rc=$?
[ "$rc" = 77 ] && exit "$skip"
[ "$rc" = 0 ] || exit "$rc"
mirror=$("$source_dir/tools/debian-mirror.sh" "$suite")

log=$1/piuparts.log
# piuparts appends to its log; each run gets a log of its own.
rm -f "$log"
tmp=$(mktemp -d)
trap 'rm -rf --one-file-system "$tmp"' EXIT
rc=0
# The package is in no archive, so there is no older version to upgrade from.
piuparts --basetgz="$tarball" --distribution="$suite" --mirror="$mirror main" \
    --tmpdir="$tmp" --install-purge-install --no-upgrade-test --log-file="$log" \
    "$deb" >/dev/null 2>&1 || rc=$?
# piuparts' own findings; the commands it runs print their output indented beneath them.
problems=$(grep -E '^[0-9]+m[0-9.]+s (ERROR|FAIL|WARN|WARNING|CRITICAL):' "$log" || true)
if [ "$rc" != 0 ] || [ -n "$problems" ]; then
    echo "piuparts (exit $rc) on $(basename "$deb"):" >&2
    if [ -n "$problems" ]; then echo "$problems" >&2; else tail -n 30 "$log" >&2; fi
    echo "the whole log is $log" >&2
    exit 1
fi
passed=$(sed -n 's/^[0-9]*m[0-9.]*s INFO: PASS: //p' "$log")
[ -n "$passed" ] || { echo "piuparts reported no PASS: $log" >&2; exit 1; }
echo "piuparts on $(basename "$deb"): $(echo "$passed" | paste -sd ' ' -)"
