#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lintian down to its pedantic tags on the source and binary packages of a build (its
# .changes lists both): this machine's lintian, or with SUITE that of a throwaway minimal root of
# SUITE, where a fresh lintian is installed. A tag that does not apply is overridden in debian/
# with its reason, and so is not shown. The few that no override can silence on both releases are
# in lintian_known.txt, with why; each is printed, and any other tag fails, as does a line there
# that lintian no longer gives. Exits 77, which CTest reports as skipped, where SUITE's root
# cannot be had (not root, the archive out of reach).
# Usage: check_lintian.sh OUT_DIR BUILT_ON [SUITE SOURCE_DIR]
#   BUILT_ON: the release the package was built on (bookworm, trixie)
set -eu
out=$1 built_on=$2 suite=${3:-} source_dir=${4:-}
skip=77
here=$(cd "$(dirname "$0")" && pwd)
deb=$(cat "$out/deb-path")
changes=${deb%.deb}.changes
dir=$(dirname "$changes")
# What the run saw is kept for a look: lintian's log and the lists compared.
work=$out/lintian${suite:+-$suite}
log=$work/lintian.log
rm -rf "$work"
mkdir -p "$work"

lintian_options='-I -E --pedantic --fail-on error,warning,info,pedantic'
rc=0
if [ -z "$suite" ]; then
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    # shellcheck disable=SC2086
    lintian $lintian_options "$changes" >"$log" 2>&1 || rc=$?
    inside() { sh -c "cd '$dir' && $1"; }
    tree=$work/tree
else
    . "$here/throwaway_root.sh"
    release=$suite
    root=$work/root
    throwaway_root "$suite" "$root"
    # The .changes and every file it names: the source package, the .deb and its debug symbols.
    mkdir -p "$root/root/lint"
    cp "$changes" "$root/root/lint/"
    for file in $(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$changes"); do
        cp "$dir/$file" "$root/root/lint/"
    done
    # appstream for the validator run below (Debian 13's lintian depends on it, 12's does not).
    throwaway_root_run "$root" sh -c 'apt-get update -q && apt-get install -y -q --no-install-recommends lintian appstream' \
        >"$work/install.log" 2>&1 || { tail -n 20 "$work/install.log" >&2; exit 1; }
    inside() { throwaway_root_run "$root" sh -c "cd /root/lint && $1"; }
    tree=/root/lint/tree
    inside "lintian $lintian_options $(basename "$changes")" >"$log" 2>&1 || rc=$?
fi
echo "lintian of $release ($(inside 'lintian --version')) on $(basename "$changes"), built on $built_on:"

# As root lintian says so on every run; that says nothing about the package.
grep -v '^running with root privileges is not recommended!$' "$log" >"$work/report" || true
# The known lines for this lintian and this build, everything after their first two words.
awk -v release="$release" -v built="$built_on" \
    '$1 == release && ($2 == built || $2 == "any") { sub(/^[^ ]+ +[^ ]+ +/, ""); print }' \
    "$here/lintian_known.txt" >"$work/known"
unknown=$(grep -Fxv -f "$work/known" "$work/report" || true)
gone=$(grep -Fxv -f "$work/report" "$work/known" || true)
# lintian exits 2 on a tag it is told to fail on, 1 when it cannot check at all.
if [ "$rc" != 0 ] && [ "$rc" != 2 ]; then
    echo "lintian failed (exit $rc):" >&2
    cat "$log" >&2
    exit 1
fi
status=0
if [ -n "$unknown" ]; then
    printf 'tags not known to stay (see lintian_known.txt):\n%s\n' "$unknown" >&2
    status=1
fi
if [ -n "$gone" ]; then
    printf 'known tags that lintian no longer gives, to be taken out of lintian_known.txt:\n%s\n' "$gone" >&2
    status=1
fi

# That tag stands for whatever the AppStream validator finds; only its two known findings may
# be behind it.
if grep -q 'appstream-metadata-validation-failed' "$work/known"; then
    inside "rm -rf $tree && dpkg-deb -x $(basename "$deb") $tree &&
        appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info,url-homepage-missing=info $tree" \
        >"$work/appstream" 2>&1 || {
        echo "the AppStream validator finds more than the known id and homepage:" >&2
        cat "$work/appstream" >&2
        status=1
    }
fi
[ "$status" = 0 ] || exit 1
if [ -s "$work/known" ]; then sed 's/^/  known, stays: /' "$work/known"; else echo "  no tags"; fi
