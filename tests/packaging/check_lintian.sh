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

rc=0
lintian -I -E --pedantic --fail-on error,warning,info,pedantic \
    "$changes" >"$log" 2>&1 || rc=$?
# As root lintian says so on every run; that says nothing about the package.
report=$(grep -v '^running with root privileges is not recommended!$' "$log" || true)
if [ "$rc" != 0 ] || [ -n "$report" ]; then
    echo "lintian (exit $rc) on $changes:" >&2
    echo "$report" >&2
    exit 1
fi
echo "lintian: no tags on $(basename "$changes")"
