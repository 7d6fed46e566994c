#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the path of a tarball of a minimal root of this machine's Debian release
# (debootstrap --variant=minbase, from the archive this machine's apt sources name), made once
# and kept for a week in the cache, so that piuparts and autopkgtest start from the same root and
# neither pays for it on every run. Exits 77 where it cannot be made: not root, no debootstrap,
# or the archive out of reach.
# Usage: minbase_root.sh SOURCE_DIR
set -eu
source_dir=$1
skip=77

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: making a root with debootstrap needs root" >&2
    exit "$skip"
fi
command -v debootstrap >/dev/null || { echo "skipped: no debootstrap" >&2; exit "$skip"; }
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || { echo "skipped: this machine names no Debian release" >&2; exit "$skip"; }
mirror=$("$source_dir/tools/debian-mirror.sh" "$suite") || exit "$skip"
arch=$(dpkg --print-architecture)
if ! python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
    "$mirror/dists/$suite/Release" 2>/dev/null; then
    echo "skipped: the archive $mirror does not serve $suite here" >&2
    exit "$skip"
fi

cache=${PRAXEL_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/praxel}
tarball=$cache/$suite-$arch-minbase.tgz
mkdir -p "$cache"
# piuparts and autopkgtest ask at the same time; the first one makes it, the other waits.
exec 9>"$cache/.lock"
flock 9
if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    work=$(mktemp -d "$cache/root.XXXXXX")
    trap 'rm -rf --one-file-system "$work"' EXIT
    echo "making a minimal $suite root from $mirror" >&2
    if ! debootstrap --variant=minbase --arch="$arch" "$suite" "$work/root" "$mirror" \
        >"$work/debootstrap.log" 2>&1; then
        tail -n 20 "$work/debootstrap.log" >&2
        exit 1
    fi
    rm -rf "$work/root/var/cache/apt/archives/"*.deb
    tar -C "$work/root" -czf "$work/root.tgz" .
    mv "$work/root.tgz" "$tarball"
fi
echo "$tarball"
