#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lintian down to its pedantic tags on the source and binary packages of the last build (its
# .changes lists both); any tag fails. A tag that does not apply is overridden in debian/ with its
# reason, and so is not shown.
# Usage: check_lintian.sh OUT_DIR
set -eu
deb=$(cat "$1/deb-path")
changes=${deb%.deb}.changes
log=$1/lintian.log

# The package follows the Debian Policy of Debian 13. Debian 12's lintian knows Policy up to an
# older version and reports a newer one as newer than it can check, which says nothing of the
# package; lintian of a release that knows the version checks it in full.
suppress=""
releases=/usr/share/lintian/data/debian-policy/releases.json
declared=$(sed -n 's/^Standards-Version: *//p' "$(dirname "$deb")"/*.dsc)
known=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["releases"][0]["version"])' \
    "$releases" 2>/dev/null || true)
if [ -n "$known" ] && dpkg --compare-versions "$declared" gt "$known"; then
    suppress=newer-standards-version
fi

rc=0
lintian -I --pedantic --fail-on error,warning,info,pedantic ${suppress:+--suppress-tags "$suppress"} \
    "$changes" >"$log" 2>&1 || rc=$?
# As root lintian says so on every run; that says nothing about the package.
report=$(grep -v '^running with root privileges is not recommended!$' "$log" || true)
if [ "$rc" != 0 ] || [ -n "$report" ]; then
    echo "lintian (exit $rc) on $changes:" >&2
    echo "$report" >&2
    exit 1
fi
echo "lintian: no tags on $(basename "$changes")"
