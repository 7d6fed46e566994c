#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a desktop starts it: --version and --help without a display, one sentence and
# status 1 without a display, and, in its own X server where no session bus runs, a window with
# the program's icon that leaves no process and no file behind when it ends.
# Usage: desktop.sh PATH_TO_PROGRAM VERSION
# shellcheck source-path=SCRIPTDIR source=session.sh
source "$(dirname "$0")/session.sh"
program=$(realpath "$1")
name=$(basename "$program")
version=$2
fail() { echo "$name: $*" >&2; exit 1; }
trap 'echo "$name: failed at line $LINENO: $BASH_COMMAND" >&2' ERR

# Usage: nodisplay ARGUMENT... : runs the program with no display of any kind.
nodisplay() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$work/out" 2>"$work/err"
}
status=0
nodisplay --version || status=$?
[[ $status -eq 0 && $(cat "$work/out") == "$name $version" && ! -s $work/err ]] ||
    fail "--version: status $status, printed \"$(cat "$work/out")\", \"$(cat "$work/err")\""
echo "--version: $(cat "$work/out")"
status=0
nodisplay --help || status=$?
[[ $status -eq 0 && ! -s $work/err ]] || fail "--help: status $status, \"$(cat "$work/err")\""
{ grep -q -- "--version" "$work/out" && grep -q "man $name" "$work/out"; } || fail "--help printed: $(cat "$work/out")"
echo "--help: $(wc -l <"$work/out") lines"
status=0
nodisplay || status=$?
[[ $status -eq 1 ]] || fail "without a display the status is $status, not 1"
[[ $(wc -l <"$work/err") -eq 1 && ! -s $work/out ]] || fail "without a display it wrote: $(cat "$work/err")"
echo "without a display: status 1, $(cat "$work/err")"

start_x

# No session bus: none in the environment and none in a runtime folder of its own. The D-Bus
# library would then run dbus-launch, from its own folder or else from the PATH: one on the PATH
# here records that it ran. Every process that comes from the program carries the mark.
mkdir -p "$work/home" "$work/runtime" "$work/bin"
printf '#!/bin/sh\ntouch "%s/autolaunched"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"
chmod 700 "$work/runtime"
mark="PRAXEL_TEST_RUN=$work"
start env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u QT_QPA_PLATFORMTHEME "$mark" \
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
app=$!
window=$(main_window "$app") || fail "no window"
icon=$(xprop -id "$window" _NET_WM_ICON | sed -n 1p)
[[ $icon == *"Icon ("* ]] || fail "the window has no icon of its own: $icon"
echo "_NET_WM_ICON: ${icon#*= }"
# The icon is made of pictures built into the program: Qt's SVG icon engine is not loaded for it,
# nor, in praxel, Qt's SVG library at all. praxel_plain's default style reads a picture of its
# own with Qt's format detection, which loads every image plugin, the SVG one among them.
loaded() { grep -q -- "$1" "/proc/$app/maps"; }
! loaded /iconengines/libqsvgicon || fail "the program loaded Qt's SVG icon engine at its start"
[[ $name != praxel ]] || ! loaded /libQt6Svg || fail "the program loaded Qt's SVG library at its start"
echo "no SVG icon engine loaded"

# The focus starts on the first button: Shift+Tab goes round to "Выход", Space presses it.
xdotool windowfocus --sync "$window"
xdotool key --delay 100 shift+Tab space
timeout 30 tail --pid="$app" -f /dev/null || fail "the program did not exit"
status=0
wait "$app" || status=$?
[[ $status -eq 0 ]] || fail "the program exited with status $status"

[[ ! -e $work/autolaunched ]] || fail "the program had a session bus started (dbus-launch)"
left=$(find "$work/home" "$work/runtime" -mindepth 1)
[[ -z $left ]] || fail "the program left files behind: $left"
for environ in /proc/[0-9]*/environ; do
    if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "$mark"; then
        pid=${environ#/proc/}
        fail "the program left a process behind: $(ps -o pid=,args= -p "${pid%/environ}")"
    fi
done
echo "without a session bus: exited with status 0, no process and no file left"
