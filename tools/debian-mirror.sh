#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the address of the Debian archive this machine's apt sources fetch SUITE's main from,
# read from /etc/apt/sources.list and sources.list.d (one-line and deb822 forms), so that a
# minimal root is made from the same archive the machine uses.
# Usage: tools/debian-mirror.sh [SUITE]   (default: this machine's release)
set -eu
suite=${1:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
[ -n "$suite" ] || { echo "debian-mirror.sh: this machine names no release; give one" >&2; exit 1; }

# The plain suite, not -updates or -security, and a deb line, not deb-src.
files=$(ls /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
[ -n "$files" ] || { echo "debian-mirror.sh: no apt sources on this machine" >&2; exit 1; }
# shellcheck disable=SC2086 # one word a file
mirror=$(awk -v suite="$suite" '
    function stanza() { if (deb && hit && uri != "") { print uri; found = 1; exit } deb = 0; hit = 0; uri = "" }
    FNR == 1 { stanza() }
    FILENAME ~ /\.sources$/ {
        if ($0 ~ /^[ \t]*$/) stanza()
        if ($1 == "Types:") for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1
        if ($1 == "URIs:") uri = $2
        if ($1 == "Suites:") for (i = 2; i <= NF; i++) if ($i == suite) hit = 1
        next
    }
    $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) while ($i !~ /\]$/) i++
        if ($i ~ /\]$/) i++
        if ($(i + 1) == suite) { print $i; found = 1; exit }
    }
    END { if (!found) stanza() }
' $files)
if [ -z "$mirror" ]; then
    # A machine of another release still names its archive: the same archive serves every suite.
    mirror=$(awk '
        FILENAME ~ /\.sources$/ && $1 == "URIs:" && $2 !~ /security/ { print $2; exit }
        $1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /:\/\// && $i !~ /security/) { print $i; exit } }
    ' $files)
fi
[ -n "$mirror" ] || { echo "debian-mirror.sh: the apt sources name no Debian archive" >&2; exit 1; }
echo "${mirror%/}"
