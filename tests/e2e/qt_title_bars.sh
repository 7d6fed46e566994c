#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The message boxes' titles where the compositor draws no title bars and Qt draws them (weston
# here, GNOME's on a learner's desktop): the warning and the overflow box each show their title
# whole, not cut before the bar's buttons. No keys reach weston: the buttons are pressed and the
# fields filled through the accessibility bus. (The help opens by F1 alone, and its long text
# makes its box far wider than its short title.)
# Usage: qt_title_bars.sh PATH_TO_PROGRAM
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=session.sh
source "$here/session.sh"
program=$(realpath "$1")
name=$(basename "$program")
fail() { echo "$name: $*" >&2; exit 1; }
export XDG_RUNTIME_DIR=$work/run QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_weston
start_buses
probe() { /usr/bin/python3 "$here/atspi_probe.py" "$name" "$@"; }

start "$program"
app=$!
probe width "Практикум по информатике" >/dev/null || fail "no window"

# Usage: check_box TITLE : the box TITLE, open, has its title whole in the bar Qt drew for it.
check_box() {
    local width
    width=$(probe width "$1") || fail "no box \"$1\""
    # The frame Qt draws is 3 pixels on either side.
    whole() { screenshot "$work/screen.ppm" && /usr/bin/python3 "$here/qt_title_bar.py" "$work/screen.ppm" $((width + 6)) >"$work/found"; }
    wait_for 30 whole || fail "the title \"$1\" is not whole: $(cat "$work/found")"
    echo "\"$1\": $(cat "$work/found")"
}

# "ОК" with every field empty: a warning for each. The press returns when the last one closes.
probe press "Расчет показателя"
start probe press "ОК"
for _ in 1 2 3; do
    check_box "Ошибка при задании параметров"
    probe close "Ошибка при задании параметров"
done
# 1000 · e^710 is beyond a Single: the overflow box, and the end of the program.
probe set "Сумма кредита" 1000
probe set "непрерывная ставка наращения" 1
probe set "Срок кредита" 710
start probe press "ОК"
check_box "Переполнение"
probe close "Переполнение"
timeout 30 tail --pid="$app" -f /dev/null || fail "the program did not end after the overflow"
status=0
wait "$app" || status=$?
[[ $status -eq 1 ]] || fail "after the overflow the program exited with status $status, not 1"
