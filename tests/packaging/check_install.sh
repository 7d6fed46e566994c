#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs into STAGE_DIR and checks the tree: every file of installed_files.txt is there, the
# tree is valid as AppStream's validator and compose see it, each menu entry starts an installed
# program (the one check no tool makes), and the installed programs start.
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

# validate-tree looks at each file alone; compose reads the tree as a software centre's catalogue
# is made from it and reports the links between the files: a launchable that is not installed
# (missing-launchable-desktop-file), an icon it cannot find (icon-not-found). Its "asv-" hints
# are the validator's, which validate-tree has just judged with the overrides above; any other
# hint fails.
composed=$stage.compose
rm -rf "$composed"
"$appstreamcli" compose --no-net --origin=praxel --result-root="$composed" \
    --hints-dir="$composed/hints" "$stage" >"$composed.log" 2>&1 || true
hints=$(cat "$composed"/hints/*.yaml 2>/dev/null | sed -n 's/^ *- tag: *//p' | grep -v '^asv-' || true)
if ! find "$composed" -name '*.xml.gz' -exec zcat {} + 2>/dev/null | grep -q '<id>praxel</id>'; then
    echo "appstreamcli compose made no catalogue entry of praxel" >&2
    status=1
fi
if [ -n "$hints" ]; then
    echo "appstreamcli compose on the install tree: $(echo "$hints" | paste -sd ' ' -)" >&2
    cat "$composed.log" >&2
    status=1
fi

# No tool checks that each menu entry starts a program the install holds.
apps=$stage/usr/share/applications
if [ "$expect_programs" = 1 ]; then
    for entry in "$apps"/praxel*.desktop; do
        program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
        if [ ! -x "$stage/usr/bin/$program" ]; then
            echo "$(basename "$entry"): program $program is not installed" >&2
            status=1
        fi
    done
fi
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
