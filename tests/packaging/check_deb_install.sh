#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the package of the last build with apt-get, as a user does, checks that both programs
# start from it and show their window and that both menu entries and manuals are there, then
# purges it and checks that none of its files is left. Needs root: otherwise it exits 77, which
# CTest reports as skipped.
# Usage: check_deb_install.sh OUT_DIR
set -euo pipefail
deb=$(cat "$1/deb-path")
skip=77

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: installing a package needs root" >&2
    exit "$skip"
fi
# Installed, or removed with its files of configuration still there: either way not yet purged.
installed() {
    local state
    state=$(dpkg-query -W -f='${db:Status-Status}' praxel 2>/dev/null) || return 1
    [[ $state != not-installed ]]
}
if installed; then
    echo "skipped: praxel is installed on this machine already, and this test would remove it" >&2
    exit "$skip"
fi

export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d)
# Whatever fails below, the machine is left without the package.
cleanup() {
    kill "${app:-}" "${xvfb:-}" 2>/dev/null || true
    installed && apt-get purge -y -q praxel >"$work/purge-on-exit.log" 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
# An interrupted run ends through the EXIT trap too.
trap 'exit 1' INT TERM HUP

apt-get install -y -q "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; exit 1; }
dpkg-query -L praxel >"$work/files"

for entry in praxel.desktop praxel_plain.desktop; do
    [[ -f /usr/share/applications/$entry ]] || { echo "no menu entry /usr/share/applications/$entry" >&2; exit 1; }
done
# praxel_plain's page is a link to praxel's, which covers both; man names the page it shows.
for program in praxel praxel_plain; do
    for manual in C:/usr/share/man/man1 ru:/usr/share/man/ru/man1; do
        found=$(man -L "${manual%%:*}" -w "$program" 2>&1 || true)
        [[ $found == "${manual#*:}/praxel.1.gz" ]] || { echo "man -L ${manual%%:*} finds '$found' for $program" >&2; exit 1; }
    done
done

# -displayfd lets the server pick a free display, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display") XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
# xdotool compares the Cyrillic title in the locale's encoding.
export LC_ALL=C.UTF-8
for program in praxel praxel_plain; do
    "/usr/bin/$program" >"$work/$program.log" 2>&1 &
    app=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1) || true
    title=$([[ -n $window ]] && xdotool getwindowname "$window" || true)
    sleep 1 # past the first paint: a program that fails there is gone by now
    if [[ $title != "Практикум по информатике" ]] || ! kill -0 "$app" 2>/dev/null; then
        echo "installed $program showed no window titled Практикум по информатике (title: '$title')" >&2
        cat "$work/$program.log" >&2
        exit 1
    fi
    kill "$app"
    wait "$app" 2>/dev/null || true
    echo "$program: window \"$title\""
done

apt-get purge -y -q praxel >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; exit 1; }
installed && { echo "praxel is still installed after the purge" >&2; exit 1; }
status=0
while read -r path; do
    [[ $path == /. ]] && continue
    # A folder that stays is shared with other packages; a file or link that stays is left over.
    if [[ -L $path || (-e $path && ! -d $path) ]]; then
        echo "left after the purge: $path" >&2
        status=1
    elif [[ -d $path ]] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
        echo "folder left after the purge, owned by no package: $path" >&2
        status=1
    fi
done <"$work/files"
[[ $status -eq 0 ]] && echo "installed, started and purged $(basename "$deb"): $(wc -l <"$work/files") paths, none left"
exit "$status"
