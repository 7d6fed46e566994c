# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that work in a throwaway copy of a minimal root (minbase_root.sh): checks
# that one can be had here, unpacks it, and runs commands in it, as root, in a bare environment.
# The mounts each command needs live in a mount namespace of that command alone: they go when it
# ends, however it ends, and are never seen outside. autopkgtest and piuparts do this for their
# own runs only; a package build or an apt-get install as an administrator types it needs a
# plain chroot, which is all this is. Needs: skip (the exit status for "skipped").

# Exits with $skip where no root can be used here.
throwaway_root_possible() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "skipped: a chroot needs root" >&2
        exit "$skip"
    fi
    # A private mount namespace needs a root that is a mount point: in a chroot whose root is a
    # plain folder there is none to be had.
    if ! unshare --mount --propagation private true 2>/dev/null; then
        echo "skipped: no private mount namespace here (a chroot whose root is no mount point?)" >&2
        exit "$skip"
    fi
}

# throwaway_root_unpack TARBALL DIR: a fresh root in DIR, which apt can use to reach the archive.
throwaway_root_unpack() {
    rm -rf --one-file-system "$2"
    mkdir -p "$2"
    tar -C "$2" -xzf "$1"
    cp /etc/resolv.conf "$2/etc/resolv.conf"
}

# throwaway_root_run DIR [VAR=VALUE...] COMMAND...: runs COMMAND in the root DIR as root, with
# only PATH, HOME and the variables given.
throwaway_root_run() {
    _root=$1
    shift
    unshare --mount --propagation private sh -eu -c '
        root=$1
        shift
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
            HOME=/root DEBIAN_FRONTEND=noninteractive "$@"
    ' sh "$_root" "$@"
}
