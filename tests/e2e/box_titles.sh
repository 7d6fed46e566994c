#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every message box's title as a window manager draws it: under openbox, at scales 1, 1.5 and 2,
# the help, the warning and the overflow boxes each show their title whole, not cut short with an
# ellipsis ("Пере…нение"), and each closes on Enter; after the overflow the program exits with
# status 1. With PRAXEL_E2E_WAYLAND set, the same under a Wayland compositor (sway) whose output is
# at those scales, the program drawing for it natively. The title whole is what openbox draws for
# the same title on the wide main window, which is renamed for a moment to get it; title_whole.py
# looks for those pixels in the box's title bar.
# Usage: box_titles.sh PATH_TO_PROGRAM
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=session.sh
source "$here/session.sh"
program=$(realpath "$1")
name=$(basename "$program")
fail() { echo "$name: $*" >&2; exit 1; }
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_display
[[ -n $on_wayland ]] || export QT_QPA_PLATFORM=xcb
main_title="Практикум по информатике"
[[ -n $on_wayland ]] || screen_width=$(xwininfo -root | awk '/Width:/ { print $NF }')

# Under sway: the title bar as the compositor draws it, at the output's scale, and the title it
# shows set for a moment with title_format.
sway_title_bar() {
    local bar
    bar=$(swaymsg -r -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node["id"] == int(sys.argv[1]):
        r = node["deco_rect"]
        print("%d,%d %dx%d" % (r["x"], r["y"], r["width"], r["height"]))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1")
    [[ -n $bar ]] && grim -g "$bar" -t ppm "$2"
}

# Usage: title_bar WINDOW FILE : the frame's title bar, border row included, as an 8-bit PPM; the
# part beyond the screen's edge, where a window at scale 2 reaches, is left out.
title_bar() {
    [[ -z $on_wayland ]] || { sway_title_bar "$@"; return; }
    local x y width left right top
    read -r x y width < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } END { print x, y, w }')
    IFS=', ' read -r left right top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')
    local from=$((x - left)) to=$((x + width + right))
    ((from >= 0)) || from=0
    ((to <= screen_width)) || to=$screen_width
    import -window root -crop "$((to - from))x${top}+${from}+$((y - top))" +repage -depth 8 "ppm:$2"
}

# Usage: rename WINDOW TITLE : sets the title that openbox shows, as Qt does.
rename() {
    if [[ -n $on_wayland ]]; then
        local format=${2/#$main_title/%title}
        swaymsg "[con_id=$1] title_format \"$format\"" >/dev/null
    else
        xprop -id "$1" -f _NET_WM_NAME 8u -set _NET_WM_NAME "$2"
    fi
}
bar_changed() { title_bar "$window" "$work/bar.ppm" && ! cmp -s "$work/bar.ppm" "$work/$1"; }
# Usage: box_shown TITLE : prints the box's window, a window of the program's other than the main one.
box_shown() {
    if [[ -n $on_wayland ]]; then
        sway_windows | awk -F '\t' -v pid="$app" -v title="$1" -v main="$window" \
            '$2 == pid && $5 == title && $4 == "visible" && $1 != main { print $1; found = 1; exit } END { exit !found }'
    else
        xdotool search --onlyvisible --pid "$app" --name "^$1\$" | grep -vx "$window" | grep -m 1 .
    fi
}
# Usage: box_active TITLE : a box of that title has the focus; it is then in $box.
box_active() { box=$(box_shown "$1") && active "$box"; }
# Usage: gone BOX : the box has left the screen. Under Wayland it is no longer among the windows of
# a list that was read: a list that could not be read is no sign of it.
gone() {
    [[ -n $on_wayland ]] || { ! shown "$1"; return; }
    local windows
    windows=$(sway_windows) || return 1
    ! awk -F '\t' -v id="$1" '$1 == id { found = 1 } END { exit !found }' <<<"$windows"
}
# What a test that waited in vain saw: the program's windows, and where the program was.
saw() {
    echo "the windows:"
    if [[ -n $on_wayland ]]; then sway_windows; else xdotool search --pid "$app" --name . getwindowname %@; fi
    echo "the program: $(grep -h '^State' "/proc/$app/status" 2>/dev/null || echo ended)"
    if [[ -d /proc/$app ]] && command -v gdb >/dev/null; then
        timeout 60 gdb -q -p "$app" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(#|Thread)'
    fi
}
# At a fractional output scale the compositor draws a title on pixels that depend on where its
# window stands: it is looked for nearly.
whole() {
    local near=
    [[ -n $on_wayland && $scale == *.* ]] && near=near
    title_bar "$box" "$work/box.ppm" &&
        /usr/bin/python3 "$here/title_whole.py" "$work/reference.ppm" "$work/box.ppm" $near >"$work/found"
}

# Usage: check_box TITLE KEY... : the title drawn whole on the main window, then the box opened by
# the keys, its title looked for in its title bar while it has the focus.
check_box() {
    local title=$1
    shift
    title_bar "$window" "$work/main.ppm"
    rename "$window" "$title"
    wait_for 50 bar_changed main.ppm || fail "openbox did not show the title \"$title\" on the main window"
    sleep 0.2
    title_bar "$window" "$work/reference.ppm"
    rename "$window" "$main_title"
    wait_for 50 bar_changed reference.ppm || fail "openbox did not show the main title again"
    keys "$@"
    wait_for 100 box_shown "$title" >/dev/null || fail "no box \"$title\" at scale $scale"
    box=$(box_shown "$title")
    wait_for 50 active "$box" || fail "the box \"$title\" never had the focus"
    # KEEP_WORK=1 keeps both title bars (reference.ppm, box.ppm) to look at.
    wait_for 30 whole || fail "at scale $scale the title \"$title\" is not whole: $(cat "$work/found")"
    echo "scale $scale, \"$title\": $(cat "$work/found")"
}

# Usage: enter_closes BOX : Enter closes the box. A key can reach a compositor before the box it
# has just given the keyboard to knows of it, on a loaded machine above all; so Enter is pressed
# again, twice at most, while the box stays. A box that Enter cannot close stays through all three.
enter_closes() {
    local _
    for _ in 1 2 3; do
        keys Return
        wait_for 50 gone "$1" && return 0
    done
    return 1
}

for scale in 1 1.5 2; do
    if [[ -n $on_wayland ]]; then
        # The output as large in its own units at every scale, as a screen of more pixels is.
        swaymsg output HEADLESS-1 scale "$scale" resolution \
            "$(awk -v s="$scale" 'BEGIN { print 1280 * s "x" 1024 * s }')" >/dev/null
        start "$program"
    else
        start env QT_SCALE_FACTOR=$scale "$program"
    fi
    app=$!
    window=$(main_window "$app" "$main_title") || fail "no window at scale $scale"
    if [[ -n $on_wayland ]]; then activate "$window"; else xdotool windowfocus --sync "$window"; fi
    wait_for 50 active "$window" || fail "the window never had the focus"
    check_box "Справка" F1
    keys Return
    wait_for 50 active "$window" || fail "the focus did not come back from the help"
    # "ОК" with every field empty: Space opens the calculation, Enter goes from field to field
    # and on to "ОК", and presses it. Each of the three empty fields has its warning; the last
    # one leaves the keyboard in the term field.
    check_box "Ошибка при задании параметров" space Return Return Return Return
    for _ in 1 2 3; do
        wait_for 50 box_active "Ошибка при задании параметров" || fail "the warnings did not come one after another"
        enter_closes "$box" || fail "a warning stayed after Enter"
    done
    wait_for 50 active "$window" || fail "the focus did not come back from the warnings"
    # 1000 · e^710 is beyond a Single: the overflow box, and the end of the program.
    type_text 710
    keys shift+Tab shift+Tab
    type_text 1000
    keys Return
    type_text 1
    keys Return
    check_box "Переполнение" Return Return
    enter_closes "$box" || { saw; fail "the overflow box stayed after Enter"; }
    timeout 30 tail --pid="$app" -f /dev/null || { saw; fail "the program did not end after the overflow"; }
    # The overflow is the program failing at its task, and says so to whoever started it.
    status=0
    wait "$app" || status=$?
    [[ $status -eq 1 ]] || fail "after the overflow at scale $scale the program exited with status $status, not 1"
done
