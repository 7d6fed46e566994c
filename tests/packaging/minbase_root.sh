#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the path of a tarball of a minimal root of SUITE (mmdebstrap --variant=minbase, from the
# archive this machine's apt sources name), made once and kept for a week in the cache, so that
# the tests in throwaway roots start from the same root and none pays for it on every run.
# mmdebstrap makes the root; the week's cache, shared by tests that run at once, is kept here
# because neither it nor piuparts or autopkgtest keeps one. Exits 77 where it cannot be made: no
# mmdebstrap, or the archive out of reach.
# Usage: minbase_root.sh SOURCE_DIR [SUITE]   (default SUITE: this machine's release)
set -eu
source_dir=$1
suite=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
skip=77

command -v mmdebstrap >/dev/null || { echo "skipped: no mmdebstrap" >&2; exit "$skip"; }
[ -n "$suite" ] || { echo "skipped: this machine names no Debian release" >&2; exit "$skip"; }
mirror=$("$source_dir/tools/debian-mirror.sh" "$suite") || exit "$skip"
arch=$(dpkg --print-architecture)
if ! python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
    "$mirror/dists/$suite/Release" 2>/dev/null; then
    echo "skipped: the archive $mirror does not serve $suite here" >&2
    exit "$skip"
fi

cache=${PRAXEL_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/praxel}
tarball=$cache/minbase-$suite-$arch.tgz
mkdir -p "$cache"
# The tests ask at the same time; the first one makes it, the others wait.
exec 9>"$cache/.lock-$suite"
flock 9
if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    work=$(mktemp -d "$cache/root.XXXXXX")
    trap 'rm -rf --one-file-system "$work"' EXIT
    echo "making a minimal $suite root from $mirror" >&2
    # Without root mmdebstrap works in a user namespace; the apt lists and the downloaded
    # packages are left out of the tarball. It hands apt a pipe on the lowest free descriptor,
    # which apt's hook writes to through /bin/sh; dash names no descriptor above 9, so the ones
    # this script inherits (a test runner's, the lock's) are closed for it first. The lock stays
    # held by this shell.
    if ! python3 -c 'import os, sys; os.closerange(3, 1024); os.execvp(sys.argv[1], sys.argv[1:])' \
        mmdebstrap --variant=minbase --architectures="$arch" "$suite" "$work/root.tgz" "$mirror" \
        >"$work/mmdebstrap.log" 2>&1; then
        tail -n 20 "$work/mmdebstrap.log" >&2
        exit 1
    fi
    mv "$work/root.tgz" "$tarball"
fi
echo "$tarball"
