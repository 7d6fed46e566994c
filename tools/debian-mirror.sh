#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the address of the Debian archive this machine's apt sources fetch SUITE's main from, as
# apt itself reports it (apt-get indextargets, after an apt-get update), so that a minimal root is
# made from the same archive the machine uses. A machine of another release still names its
# archive, and the same archive serves every suite.
# Usage: tools/debian-mirror.sh [SUITE]   (default: this machine's release)
set -eu
suite=${1:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[ -n "$suite" ] || { echo "debian-mirror.sh: this machine names no release; give one" >&2; exit 1; }

# Debian's own archive, not its security archive (whose Label is Debian-Security).
archive() {
    apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 'Origin: Debian' \
        'Label: Debian' 'Component: main' "$@" 2>/dev/null | head -n 1
}
mirror=$(archive "Codename: $suite")
[ -n "$mirror" ] || mirror=$(archive)
if [ -z "$mirror" ]; then
    echo "debian-mirror.sh: apt knows no Debian archive here (its sources name none, or apt-get update has not run)" >&2
    exit 1
fi
echo "${mirror%/}"
