#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_install.sh BUILD_DIR STAGE_DIR EXPECT_PROGRAMS(0|1) APPSTREAMCLI [OVERRIDE...]
set -eu
build=$1 stage=$2 expect_programs=$3 appstreamcli=$4
shift 4

rm -rf "$stage"
cmake --install "$build" --prefix "$stage/usr" >/dev/null

status=0
grep -v '^#' "$(dirname "$0")/installed_files.txt" | while read -r path kind; do
    case $kind in deb | doc) continue ;; esac
    [ "$kind" = program ] && [ "$expect_programs" != 1 ] && continue
    if [ ! -f "$stage/usr/$path" ]; then
        echo "missing after install: usr/$path" >&2
        exit 1
    fi
done || exit 1

"$appstreamcli" validate-tree --no-net "$@" "$stage"

# validate-tree looks at each file alone, so the links between them are checked here: every
# launchable of the metainfo is an installed entry, and every entry's icon and program are installed.
apps=$stage/usr/share/applications
for id in $(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' \
    "$stage/usr/share/metainfo/praxel.metainfo.xml"); do
    if [ ! -f "$apps/$id" ]; then
        echo "launchable $id is not installed" >&2
        status=1
    fi
done
for entry in "$apps"/praxel*.desktop; do
    icon=$(sed -n 's/^Icon=//p' "$entry")
    program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    if [ ! -f "$stage/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]; then
        echo "$(basename "$entry"): icon $icon is not installed" >&2
        status=1
    fi
    if [ "$expect_programs" = 1 ] && [ ! -x "$stage/usr/bin/$program" ]; then
        echo "$(basename "$entry"): program $program is not installed" >&2
        status=1
    fi
done
[ "$status" = 0 ] || exit 1

if [ "$expect_programs" = 1 ]; then
    for program in praxel praxel_plain; do
        # A program that starts keeps running until it is closed: still alive after 3 s is a start.
        rc=0
        QT_QPA_PLATFORM=offscreen timeout 3 "$stage/usr/bin/$program" >/dev/null 2>&1 || rc=$?
        if [ "$rc" != 124 ]; then
            echo "installed $program did not keep running (exit $rc)" >&2
            exit 1
        fi
    done
fi
echo "install tree complete"
