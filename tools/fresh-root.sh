#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test command from a fresh clone in a fresh minimal Debian root, as root, the way CI
# does: the root is a copy of an mmdebstrap --variant=minbase root of SUITE made from the archive
# this machine's apt sources name (made once, then kept), and the clone is of this repository's
# checked-out commit. The run's root is kept until the next run, for a look inside.
# mmdebstrap makes the root; what is left here is what no tool does for a plain chroot: the
# clone, the mounts a test needs (in a mount namespace of the run alone), a bare environment,
# and ending what the run left running inside.
# Usage: tools/fresh-root.sh bookworm|trixie [COMMAND]   (default COMMAND: tools/test.sh)
# PRAXEL_ROOTS is where the roots are kept (default /work/roots); the log is ROOTS/SUITE.log.
set -euo pipefail
suite=${1:?usage: fresh-root.sh SUITE [COMMAND]}
command=${2:-tools/test.sh}
repo=$(cd "$(dirname "$0")/.." && pwd)
roots=${PRAXEL_ROOTS:-/work/roots}
base=$roots/$suite.base
root=$roots/$suite
[[ $(id -u) -eq 0 ]] || { echo "fresh-root.sh: chroot needs root" >&2; exit 1; }
mkdir -p "$roots"

# Ends what the run left running inside the root (a test's X server, a session bus); nothing
# else is touched. The mounts need no such care: they live in the run's own mount namespace.
stop_inside() {
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        case $(readlink "/proc/$pid/root" 2>/dev/null) in
        "$root" | "$root"/*) kill "$pid" 2>/dev/null || true ;;
        esac
    done
}
trap stop_inside EXIT
trap 'exit 1' INT TERM HUP

if [[ ! -f $base/.complete ]]; then
    mirror=$("$repo/tools/debian-mirror.sh" "$suite")
    echo "making a minimal $suite root from $mirror in $base" >&2
    rm -rf --one-file-system "$base"
    mmdebstrap --variant=minbase "$suite" "$base" "$mirror" >"$roots/$suite.mmdebstrap.log" 2>&1 ||
        { tail -n 20 "$roots/$suite.mmdebstrap.log" >&2; exit 1; }
    touch "$base/.complete"
fi

rm -rf --one-file-system "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
git clone --quiet "$repo" "$root/root/praxel"
echo "$suite: $(git -C "$root/root/praxel" log --oneline -1), running $command; log: $roots/$suite.log" >&2

started=$SECONDS
rc=0
unshare --mount --propagation private bash -euc '
    root=$1
    shift
    # The root a mount point of its own, as on a real machine, so that what runs inside can
    # make mount namespaces of its own too.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    exec chroot "$root" "$@"
' bash "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root bash -c "cd /root/praxel && $command" >"$roots/$suite.log" 2>&1 || rc=$?
echo "$suite: exit $rc after $((SECONDS - started)) s; log: $roots/$suite.log" >&2
tail -n 5 "$roots/$suite.log" >&2
exit "$rc"
