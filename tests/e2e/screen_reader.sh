#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A blind learner's session: the real program under the real Orca, in an X server, session bus,
# accessibility bus, speech server and sound server of the test's own, with every setting private.
# The keys go in as a keyboard-only user presses them, and what Orca spoke is read back from its
# debug log, one step at a time: each step's words must come after that step's keys. Where the pace
# matters, what was heard is read from the speech server's log of what it played and cut.
# Usage: screen_reader.sh PATH_TO_PROGRAM
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=session.sh
source "$here/session.sh"
program=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=orca.sh
source "$here/orca.sh"
log=$orca_log
spoken() { sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' *\[*{.*$/\1/p" "$log"; }
on_failure() { [[ -f $log ]] && { echo "Orca said:"; spoken; }; }

# Orca reads its keyboard's modifiers from an X display as it starts, even on a Wayland desktop,
# whose XWayland gives it one: on Wayland an X server is started for it alone.
[[ -z ${PRAXEL_E2E_WAYLAND:-} ]] || start_x
start_display
start_buses
start_pulse
start_orca

[[ -n $on_wayland ]] || export QT_QPA_PLATFORM=xcb
start "$program"
app=$!
window=$(main_window "$app")
# Through the window manager, as a click on the window would, so that it knows where the focus
# is to go back to when a box closes.
activate "$window"

# mark: the words spoken so far; said WORDS: Orca speaks WORDS after the mark, within a while,
# and the mark moves on to them, so that the next words must come after these.
mark() { seen=$(spoken | wc -l); }
# WORDS, with "push button" standing for either name of the role: Orca of Debian 12 says "push
# button", that of Debian 13 "button".
said() {
    local at
    for _ in $(seq 150); do
        at=$(spoken | tail -n +"$((seen + 1))" | grep -n -m 1 -F -e "$1" -e "${1//push button/button}" |
            cut -d: -f1) || true
        if [[ -n $at ]]; then
            seen=$((seen + at))
            echo "$(date +%T) said: $1"
            return 0
        fi
        sleep 0.1
    done
    echo "after the keys \"${keys:-}\", Orca never said: $1" >&2
    echo "it said:" >&2
    spoken | tail -n +"$((seen + 1))" >&2
    exit 1
}
key_delay=80 type_delay=40
press() { keys=$*; mark; keys "$@"; }
# WORDS said once, with nothing of OLD, the answer they replace, before them or within a second
# after: the quick path, where the focus comes back to a mode button soon after it last spoke.
said_fresh() { # WORDS OLD
    local from=$seen
    said "$1"
    sleep 1
    if spoken | tail -n +"$((from + 1))" | grep -q -F "$2"; then
        echo "after the keys \"$keys\", Orca said the old answer $2:" >&2
        spoken | tail -n +"$((from + 1))" >&2
        exit 1
    fi
    if [[ $(spoken | tail -n +"$((from + 1))" | grep -c -F "$1") -ne 1 ]]; then
        echo "after the keys \"$keys\", Orca did not say $1 exactly once:" >&2
        spoken | tail -n +"$((from + 1))" >&2
        exit 1
    fi
}
type_in() { type_text "$1"; }
maximum_label_name() { /usr/bin/python3 "$here/atspi_probe.py" "$(basename "$program")" label_at 480 464; }
label9_is_empty() { # WHEN
    name=$(maximum_label_name)
    [[ -z $name ]] || { echo "$1, the empty maximum's label is named \"$name\"" >&2; exit 1; }
    echo "empty maximum, no name: $1"
}

seen=0
said "Расчет показателя push button"
label9_is_empty "at start"

press F1
said "Справка"
# Closing the box gives the focus back to the window, on the button it was on. (Orca of Debian 12
# names the window first; that of Debian 13 goes straight to the button.)
press Return
said "Расчет показателя push button"

# The calculation, keyboard only: Space opens it, Enter moves along, Enter on "ОК" presses it.
# Each value is typed once the field is heard, as a learner waits for it.
fill() { # VALUE NEXT...: types each value and presses Enter, to hear the next field's name
    while [[ $# -ge 2 ]]; do
        type_in "$1"
        press Return
        said "$2"
        shift 2
    done
}
press space
said "Сумма кредита"
fill 1000 "непрерывная ставка наращения" 0.1 "Срок кредита" 10 "ОК push button"
press Return
said "Наращенная сумма 2718.282"
label9_is_empty "after a calculation"

# Reopened, each field is read whole as the focus reaches it, by the mode button or by Enter.
press space
said "Сумма кредита text"
said "1000 selected"
label9_is_empty "after reopening the calculation"
press Return
said "непрерывная ставка наращения text"
said "0.1 selected"
press Return
said "Срок кредита text"
said "10 selected"

# An emptied field warns when "ОК" is pressed; closing the box gives the field back.
press ctrl+a BackSpace Return Return
said "Не заданы параметры для расчета"
press Return
said "Срок кредита"
type_in 10
press Return
said "ОК push button"
press Return
said "Наращенная сумма 2718.282"

# The graph, then its readout along the keys, and again at either end.
press Tab space
said "Сумма кредита"
fill 1000 "непрерывная ставка наращения" 0.1 "Срок кредита" 10 "Шаг" 0.5 "ОК push button"
press Return
said "наращенная сумма 2718.282; график построен"
press Tab
said "График наращенной суммы"
press End
said "время 10, сумма 2718.282"
press End
said "время 10, сумма 2718.282"
press Home
said "время 0, сумма 1000"
press Left
said "время 0, сумма 1000"
press Right
said "время 0.5, сумма 1051.271"

# At a learner's pace, 300 ms a key, every readout is heard: each one's sound began before the next
# key stopped the speech, and nothing else began among them (the picture's name said first would
# hold each readout back until the next key cut both). A machine busy enough to hold the screen
# reader back past most of the keys fails one try now and then: the keys are pressed once more
# from the same place. Words that come between the readouts fail every try.
readouts=("время 1, сумма 1105.171" "время 1.5, сумма 1161.834" "время 2, сумма 1221.403"
    "время 2.5, сумма 1284.025" "время 3, сумма 1349.859" "время 3.5, сумма 1419.068"
    "время 4, сумма 1491.825" "время 4.5, сумма 1568.312")
speech() { /usr/bin/python3 "$here/speech_log.py" "$speech_log" "$@"; }
tab=$(printf "\t")
last_started() { speech events | tail -n +"$((before + 1))" | cut -f 2- | grep -q -x -F "started${tab}${readouts[-1]}"; }
at_learners_pace() {
    before=$(speech events | wc -l)
    mark
    keys="Right, ${#readouts[@]} times 300 ms apart"
    # shellcheck disable=SC2046 # one word a key
    key_delay=300 keys $(printf 'Right %.0s' "${readouts[@]}")
    said "${readouts[-1]}"
    wait_for 100 last_started || true
    speech heard --after "$before" "${readouts[@]}"
}
if ! at_learners_pace; then
    echo "$(date +%T) after the keys \"$keys\", not every readout was heard; once more" >&2
    press Home
    said "время 0, сумма 1000"
    press Right
    said "время 0.5, сумма 1051.271"
    at_learners_pace || { echo "after the keys \"$keys\", not every readout was heard, twice" >&2; exit 1; }
fi
echo "$(date +%T) heard: each of ${#readouts[@]} readouts, 300 ms apart"

# The quick path: each task reopened right after its button said its answer, one field changed,
# and "ОК" at once, so that the focus comes back to the button within a second or two of its last
# words. It must say the new answer, once, and never the old one. Orca of Debian 13 reuses what it
# made of an object until it clears its cache, every 2 s on a clock of its own, and logs each clear;
# each path starts right after one, so that the button's last words and "ОК" fall between the same
# two clears, the timing where an answer Orca kept would be said again. (Orca of Debian 12 keeps
# no such cache.)
clears() { grep -c "GENERATOR: Clearing cache" "$log" || true; }
more_clears_than() { [[ $(clears) -gt $1 ]]; }
after_a_clear() {
    local before
    before=$(clears)
    [[ $before -gt 0 ]] || return 0
    wait_for 30 more_clears_than "$before" || { echo "Orca stopped clearing its cache" >&2; exit 1; }
    from_clear=$(clears)
}
# How many clears came between the button's last words and "ОК": none is the timing aimed at.
clears_since() { [[ -z ${from_clear:-} ]] || echo "$(date +%T) Orca cleared its cache $(($(clears) - from_clear)) times before ОК"; }
after_a_clear
press shift+Tab
said "наращенная сумма 2718.282; график построен"
press space
said "Сумма кредита"
press Return Return
said "Срок кредита"
type_in 20
press Return Return
said "ОК push button"
clears_since
press Return
said_fresh "наращенная сумма 7389.056; график построен" "2718.282"
after_a_clear
press shift+Tab
said "Наращенная сумма 2718.282"
press space
said "Сумма кредита"
press Return Return
said "Срок кредита"
type_in 20
press Return
said "ОК push button"
clears_since
press Return
said_fresh "Наращенная сумма 7389.056" "2718.282"

kill -0 "$app" || { echo "the program ended during the session" >&2; exit 1; }
echo "Orca said every answer"
