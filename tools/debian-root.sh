#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh minimal Debian roots, and commands run in them as root. A root is unpacked from a tarball
# of an mmdebstrap --variant=minbase root of SUITE, made from the archive this machine's apt
# sources name (tools/debian-mirror.sh) and kept in the user's cache,
# ${XDG_CACHE_HOME:-~/.cache}/praxel, for at most a week: one older is made again. mmdebstrap
# makes the root; what is left here is what no tool does for a plain chroot: the cache, the
# mounts a command needs, a bare environment, and ending what a command left running inside.
#
# Usage:
#   tools/debian-root.sh tarball SUITE     prints the path of SUITE's tarball, made when missing
#   tools/debian-root.sh new SUITE DIR     a fresh root of SUITE in DIR, which apt can use
#   tools/debian-root.sh run DIR [VAR=VALUE...] COMMAND...
#                                          runs COMMAND in the root DIR as root, with only PATH,
#                                          HOME, DEBIAN_FRONTEND and the variables given
#   tools/debian-root.sh mounted DIR COMMAND...
#                                          runs COMMAND on this machine while DIR's /proc, /sys,
#                                          /dev and /tmp are mounted (for tools that chroot
#                                          themselves, as autopkgtest does)
#   tools/debian-root.sh stop DIR          ends every process whose root is DIR
# Exits 77 where no root can be had here (not root, no mmdebstrap, no private mount namespace,
# the archive out of reach), with the reason on standard error.
set -eu
cannot=77
here=$(cd "$(dirname "$0")" && pwd)
usage() {
    sed -n 's/^#   //p' "$0" >&2
    exit 2
}

need_root() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "no root here: a chroot needs root" >&2
        exit "$cannot"
    fi
    # A private mount namespace needs a root that is a mount point: in a chroot whose root is a
    # plain folder there is none to be had. Every root made here is one (see mounted).
    if ! unshare --mount --propagation private true 2>/dev/null; then
        echo "no root here: no private mount namespace (a chroot whose root is no mount point?)" >&2
        exit "$cannot"
    fi
}

tarball() {
    suite=$1
    command -v mmdebstrap >/dev/null || { echo "no root here: no mmdebstrap" >&2; exit "$cannot"; }
    mirror=$("$here/debian-mirror.sh" "$suite") || exit "$cannot"
    arch=$(dpkg --print-architecture)
    if ! python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=20)' \
        "$mirror/dists/$suite/Release" 2>/dev/null; then
        echo "no root here: the archive $mirror does not serve $suite" >&2
        exit "$cannot"
    fi
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/praxel
    file=$cache/minbase-$suite-$arch.tgz
    mkdir -p "$cache"
    # Commands that ask at the same time: the first one makes it, the others wait.
    exec 9>"$cache/.lock-$suite"
    flock 9
    # The one rule: a root older than a week is made again, so that the packages it starts
    # with are never far behind the archive's.
    if [ -z "$(find "$file" -mtime -7 2>/dev/null)" ]; then
        work=$(mktemp -d "$cache/root.XXXXXX")
        trap 'rm -rf --one-file-system "$work"' EXIT
        echo "making a minimal $suite root from $mirror" >&2
        # The apt lists and the downloaded packages are left out of the tarball. mmdebstrap hands
        # apt a pipe on the lowest free descriptor, which apt's hook writes to through /bin/sh;
        # dash names no descriptor above 9, so the inherited ones (a test runner's, the lock's)
        # are closed for it first. The lock stays held by this shell.
        if ! python3 -c 'import os, sys; os.closerange(3, 1024); os.execvp(sys.argv[1], sys.argv[1:])' \
            mmdebstrap --variant=minbase --architectures="$arch" "$suite" "$work/root.tgz" "$mirror" \
            >"$work/mmdebstrap.log" 2>&1; then
            tail -n 20 "$work/mmdebstrap.log" >&2
            exit 1
        fi
        mv "$work/root.tgz" "$file"
    fi
    exec 9>&-
    echo "$file"
}

# The one set of mounts: the root a mount point of its own, as on a real machine, so that what
# runs inside can make mount namespaces of its own too, and the kernel's file systems. They live
# in a mount namespace of the command alone: they go when it ends, however it ends, and are never
# seen outside.
mounted() {
    unshare --mount --propagation private sh -eu -c '
        root=$1
        shift
        mount --bind "$root" "$root"
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        exec "$@"
    ' sh "$@"
}

case ${1:-} in
tarball)
    [ $# = 2 ] || usage
    need_root
    tarball "$2"
    ;;
new)
    [ $# = 3 ] || usage
    need_root
    file=$(tarball "$2")
    rm -rf --one-file-system "$3"
    mkdir -p "$3"
    tar -C "$3" -xzf "$file"
    cp /etc/resolv.conf "$3/etc/resolv.conf"
    ;;
run)
    [ $# -ge 3 ] || usage
    need_root
    root=$(realpath "$2")
    shift 2
    mounted "$root" chroot "$root" /usr/bin/env -i \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        DEBIAN_FRONTEND=noninteractive "$@"
    ;;
mounted)
    [ $# -ge 3 ] || usage
    need_root
    root=$(realpath "$2")
    shift 2
    mounted "$root" "$@"
    ;;
stop)
    [ $# = 2 ] || usage
    root=$(realpath "$2")
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        case $(readlink "/proc/$pid/root" 2>/dev/null) in
        "$root" | "$root"/*) kill "$pid" 2>/dev/null || true ;;
        esac
    done
    ;;
*) usage ;;
esac
