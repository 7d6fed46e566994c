#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test command from a fresh clone in a fresh minimal Debian root, as root, the way CI
# does: the root is made by tools/debian-root.sh, the clone is of this repository's checked-out
# commit, and the command runs in a bare environment. The run's root is kept until the next run,
# for a look inside, in the user's cache beside the roots' tarballs, as is the run's log.
# Usage: tools/fresh-root.sh bookworm|trixie [COMMAND]   (default COMMAND: tools/test.sh)
set -euo pipefail
suite=${1:?usage: fresh-root.sh SUITE [COMMAND]}
command=${2:-tools/test.sh}
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/praxel
root=$cache/run-$suite
log=$cache/run-$suite.log
roots=$repo/tools/debian-root.sh

mkdir -p "$cache"
# One run of a suite at a time: a second one, from another checkout too, waits for the first
# rather than ending what runs in its root and removing it.
exec 8>"$root.lock"
if ! flock -n 8; then
    echo "$suite: another run is using $root; waiting for it to end" >&2
    flock 8
fi

# What the run left running inside the root (a test's X server, a session bus) is ended.
trap 'sh "$roots" stop "$root"' EXIT
trap 'exit 1' INT TERM HUP

sh "$roots" stop "$root"
sh "$roots" new "$suite" "$root"
git clone --quiet "$repo" "$root/root/praxel"
echo "$suite: $(git -C "$root/root/praxel" log --oneline -1), running $command; log: $log" >&2

started=$SECONDS
rc=0
sh "$roots" run "$root" bash -c "cd /root/praxel && $command" >"$log" 2>&1 8>&- || rc=$?
echo "$suite: exit $rc after $((SECONDS - started)) s; log: $log" >&2
tail -n 5 "$log" >&2
exit "$rc"
