#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program in its own X server, types a calculation and a graph as a user would, reads
# the results and the focus through the accessibility bus, checks what a screen reader heard, and
# leaves by the exit button. With PRAXEL_E2E_WAYLAND set, the same under a Wayland compositor,
# where the window's app_id and what Ctrl+C and Ctrl+Shift+C put on the clipboard are checked too.
# Usage: calculation.sh PATH_TO_PROGRAM
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=session.sh
source "$here/session.sh"
program=$(realpath "$1")
name=$(basename "$program")
start_display
[[ -n $on_wayland ]] || export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/run QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_buses

probe() { /usr/bin/python3 "$here/atspi_probe.py" "$(basename "$program")" "$@"; }
# A listener from before the start, as a screen reader is: the program then sends it all.
start /usr/bin/python3 "$here/atspi_probe.py" "$(basename "$program")" listen >"$work/heard"
listener=$!
listening() { grep -q "^listening" "$work/heard"; }
wait_for 100 listening || true
start "$program"
app=$!

window=$(main_window "$app")
if [[ -n $on_wayland ]]; then
    # The compositor knows the window by the name of its desktop file, as the desktop's dock does.
    app_id=$(sway_window "$window" | cut -f 3)
    [[ -f $here/../../data/$app_id.desktop && $app_id == "$name" ]] ||
        { echo "the window's app_id is \"$app_id\", not the desktop file's name $name" >&2; exit 1; }
    echo "app_id: $app_id"
fi
activate "$window"

# The focus starts on "Расчет показателя": Space opens the entry, Enter moves on, and on
# "ОК" Enter presses it.
keys space
type_text 1000
keys Return
type_text 0.1
keys Return
type_text 10
keys Return Return

result=$(probe text "Наращенная сумма")
[[ $result == 2718.282 ]] || { echo "the result reads \"$result\", not 2718.282" >&2; exit 1; }
echo "result: $result"

# After "ОК" the keyboard stays on the mode button of the task just done. AT-SPI names the
# role of a button "push button" in Debian 12 and "button" in Debian 13.
expect_focus() { # ROLE NAME
    focus=$(probe focused)
    [[ $focus == "$1" || $focus == "${1/#push button/button}" ]] ||
        { echo "the focus is on \"$focus\", not on \"$1\"" >&2; exit 1; }
    echo "focus: $1"
}
expect_focus "push button Расчет показателя. Наращенная сумма 2718.282"

# A warning closed by Enter gives the keyboard back to the emptied field: the task reopened, the
# term emptied, Enter on to "ОК" and on it.
keys space Return Return ctrl+a BackSpace Return Return
box=$(main_window "$app" "Ошибка при задании параметров") || { echo "no warning for the emptied term" >&2; exit 1; }
wait_for 50 active "$box" || { echo "the warning never had the keyboard" >&2; exit 1; }
keys Return
closed() { ! shown "$box"; }
wait_for 50 closed || { echo "the warning stayed open after Enter" >&2; exit 1; }
expect_focus "text Срок кредита"
type_text 10
keys Return Return
expect_focus "push button Расчет показателя. Наращенная сумма 2718.282"

# The result copied from the mode button, through the desktop's clipboard.
pasted() { [[ $(wl-paste -n -t "$1" 2>/dev/null) == "$2" ]]; }
if [[ -n $on_wayland ]]; then
    keys ctrl+c
    wait_for 50 pasted text/plain 2718.282 || { echo "Ctrl+C put \"$(wl-paste -n)\" on the clipboard" >&2; exit 1; }
    echo "Ctrl+C: 2718.282"
fi

# The picture before any graph (Tab, Tab past "Построение графика"): its description and its keys
# say that there is none, H and End once each.
tab=$(printf "\t")
none="График еще не построен"
keys Tab Tab
expect_focus "image График наращенной суммы"
described=$(probe description "График наращенной суммы")
[[ $described == "$none"* ]] || { echo "the empty picture is described as \"$described\"" >&2; exit 1; }
key_delay=100 keys h End
told() { [[ $(grep -c -F "${tab}График наращенной суммы${tab}$none" "$work/heard") -ge 2 ]]; }
wait_for 50 told || { echo "the empty picture's keys did not say \"$none\" twice:" >&2; cat "$work/heard" >&2; exit 1; }
sleep 1
said=$(grep -c -F "${tab}График наращенной суммы${tab}$none" "$work/heard")
[[ $said -eq 2 ]] || { echo "\"$none\" was said $said times for two keys" >&2; exit 1; }
echo "empty picture: \"$described\", told twice"

# The graph from the keyboard: back to "Построение графика", Space opens it.
keys shift+Tab space
for value in 1000 0.1 10 0.5; do
    type_text "$value"
    keys Return
done
keys Return
for _ in $(seq 50); do
    maximum=$(probe labelled "наращенная сумма")
    [[ $maximum == 2718.282 ]] && break
    sleep 0.2
done
[[ $maximum == 2718.282 ]] || { echo "the maximum reads \"$maximum\", not 2718.282" >&2; exit 1; }
echo "наращенная сумма: $maximum"
expect_focus "push button Построение графика. наращенная сумма 2718.282; график построен"
described=$(probe description "График наращенной суммы")
graph="Рост наращенной суммы: сумма кредита 1000, непрерывная ставка наращения 0.1, срок кредита 10, шаг 0.5, наибольшее значение 2718.282"
[[ $described == "$graph" ]] || { echo "the graph is described as \"$described\"" >&2; exit 1; }
echo "graph: $described"

# The graph read back: from the keyboard End puts the cursor on the last round, and the
# pointer resting over the middle of the picture moves it to the round there.
keys Tab End
expect_focus "image График наращенной суммы"
picture_reads "время 10, сумма 2718.282" || { echo "the cursor reads \"$readout\"" >&2; exit 1; }
value=$(probe value "График наращенной суммы")
[[ $value == 2718.28 ]] || { echo "the value at the cursor is $value" >&2; exit 1; }
echo "cursor: $readout, value $value"
if [[ -n $on_wayland ]]; then
    # On the picture Ctrl+C copies the picture and the readout, Ctrl+Shift+C the table of rounds.
    keys ctrl+c
    wait_for 50 pasted text/plain "t = 10; s = 2718.282" || { echo "Ctrl+C on the graph put \"$(wl-paste -n)\"" >&2; exit 1; }
    wl-paste -l | grep -qx image/png || { echo "Ctrl+C on the graph put no picture: $(wl-paste -l)" >&2; exit 1; }
    keys ctrl+shift+c
    table_ends() { wl-paste -n -t text/plain 2>/dev/null | tail -n 1 | grep -q 2718; }
    wait_for 50 table_ends || { echo "Ctrl+Shift+C put \"$(wl-paste -n | head -n 3)\"" >&2; exit 1; }
    echo "Ctrl+C: picture and readout; Ctrl+Shift+C: $(wl-paste -n | wc -l) lines"
fi

# What a screen reader was told: TYPE, ROLE, NAME and the text, tab-separated.
heard() { # TEXT [OR_TEXT], with "push button" standing for either name of the role
    for _ in $(seq 50); do
        grep -q -F -e "$1" -e "${1/push button/button}" -e "${2:-$1}" "$work/heard" && return 0
        sleep 0.1
    done
    echo "a screen reader never heard: $1" >&2
    echo "it heard:" >&2
    cat "$work/heard" >&2
    exit 1
}
heard "object:text-changed:insert${tab}text${tab}Наращенная сумма${tab}2718.282"
heard "object:property-change:accessible-name${tab}label${tab}2718.282${tab}"
# The answer is in the name of the button that takes the focus, read afresh as the focus arrives.
heard "focus:${tab}push button${tab}Расчет показателя. Наращенная сумма 2718.282${tab}"
heard "focus:${tab}push button${tab}Построение графика. наращенная сумма 2718.282; график построен${tab}"
# The cursor's readout: inserted text, or from Qt 6.8 on an announcement.
heard "object:text-changed:insert${tab}image${tab}График наращенной суммы${tab}время 10, сумма 2718.282" \
    "object:announcement${tab}image${tab}График наращенной суммы${tab}время 10, сумма 2718.282"
# And nothing else of the picture's: a screen reader answers a change of its value (read above on
# request) by saying its name first, in front of every readout.
if grep -E "^object:(value-changed|property-change:accessible-value)${tab}image" "$work/heard" >&2; then
    echo "the picture told a change of its value" >&2
    exit 1
fi
kill "$listener"
echo "heard the result, the maximum, the graph, the cursor and the focus"
if [[ -n $on_wayland ]]; then
    # No test tool moves a Wayland pointer: the exit button is pressed through its action.
    probe press "Выход"
else
    # The pointer resting over the middle of the picture takes the one cursor there.
    read -r x y < <(probe center "График наращенной суммы")
    xdotool mousemove --sync "$x" "$y"
    picture_reads "время 5, сумма 1648.721" || { echo "after the pointer rested the cursor reads \"$readout\"" >&2; exit 1; }
    echo "pointer: the cursor reads $readout"

    read -r x y < <(probe center "Выход")
    xdotool mousemove --sync "$x" "$y" click 1
fi
status=0
timeout 30 tail --pid="$app" -f /dev/null || { echo "the program did not exit" >&2; exit 1; }
wait "$app" || status=$?
[[ $status -eq 0 ]] || { echo "the program exited with status $status" >&2; exit 1; }
echo "exited with status 0"
