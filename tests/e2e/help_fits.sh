#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F1's help on the laptops' screens of a classroom, 1366x768 and 1280x800, with a panel of 40
# pixels at the bottom, under openbox, at scales 1, 1.5 and 2, with the desktop's light look and
# with qt6ct's dark scheme and Fusion: the help's window, its frame included, lies in the work area
# the window manager leaves free, and Escape closes it, with the keyboard back on the main window.
# Usage: help_fits.sh PATH_TO_PROGRAM
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=session.sh
source "$here/session.sh"
program=$(realpath "$1")
name=$(basename "$program")
fail() { echo "$name: $*" >&2; exit 1; }
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb

# A desktop whose Qt settings pick Fusion and the dark colour scheme that qt6ct ships.
dark=$work/dark
mkdir -p "$dark/qt6ct"
printf '%s\n' '[Appearance]' 'style=Fusion' 'custom_palette=true' \
    'color_scheme_path=/usr/share/qt6ct/colors/darker.conf' >"$dark/qt6ct/qt6ct.conf"

active() { [[ $(xprop -root _NET_ACTIVE_WINDOW) == *"$(printf '0x%x' "$1")"* ]]; }
help_shown() { xdotool search --onlyvisible --pid "$app" --name '^Справка$' | grep -vx "$window" | grep -m 1 .; }
gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
# Usage: frame WINDOW : the window with its frame, as LEFT TOP RIGHT BOTTOM (the last pixels'
# places, inclusive).
frame() {
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo "$((x - left)) $((y - top)) $((x + width + right - 1)) $((y + height + bottom - 1))"
}
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= '; }

for screen in 1366x768 1280x800; do
    rm -f "$work/display"
    start_x "$screen"
    start_wm 40
    # The first desktop's work area: openbox gives each of its desktops one, a moment after it says
    # it is ready.
    work_area() {
        IFS=', ' read -r area_x area_y area_width area_height _ < <(xprop -root _NET_WORKAREA 2>/dev/null | sed 's/.*= //')
        [[ ${area_height:-} == $((${screen#*x} - 40)) ]]
    }
    wait_for 100 work_area || fail "on $screen the work area is ${area_width:-} x ${area_height:-}"
    for scale in 1 1.5 2; do
        for scheme in light dark; do
            settings=()
            [[ $scheme == dark ]] && settings=(XDG_CONFIG_HOME="$dark" QT_QPA_PLATFORMTHEME=qt6ct)
            start env QT_SCALE_FACTOR=$scale "${settings[@]}" "$program"
            app=$!
            window=$(main_window "$app") || fail "no window on $screen at scale $scale, $scheme"
            xdotool windowfocus --sync "$window"
            wait_for 50 active "$window" || fail "the window never had the focus"
            xdotool key F1
            wait_for 100 help_shown >/dev/null || fail "F1 opened no help on $screen at scale $scale, $scheme"
            help=$(help_shown)
            wait_for 50 active "$help" || fail "the help never had the focus"
            wait_for 50 framed "$help" || fail "openbox put no frame round the help"
            read -r left top right bottom < <(frame "$help")
            seen="the help spans ($left, $top)-($right, $bottom) in the work area ($area_x, $area_y) $area_width x $area_height"
            ((left >= area_x && top >= area_y && right < area_x + area_width && bottom < area_y + area_height)) ||
                fail "on $screen at scale $scale, $scheme: $seen"
            echo "$screen, scale $scale, $scheme: $seen"
            xdotool key Escape
            wait_for 50 gone "$help" || fail "Escape left the help open"
            wait_for 50 active "$window" || fail "the keyboard did not come back to the window"
            kill -TERM "$app"
            wait "$app" 2>/dev/null || true
        done
    done
    end_groups
    started=()
done
