#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How soon a learner hears the cursor's readout under Orca: the program in an X server, buses,
# speech server and sound server of its own, as the screen-reader test runs it, the graph 1000,
# 0.1, 10, 0.1 drawn, then for each pace Home and KEYS presses of Right, the speech recorded from
# its sink. The program's tones go to a sink of their own, unrecorded. Prints, for each pace, each
# key's readout and the summary line of readout_latency.py.
# Usage: readout_latency.sh PATH_TO_PROGRAM [KEYS [PACE_MS...]]   (default: 32 keys, 300 and 80 ms)
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../../tests/e2e
# shellcheck source=../../tests/e2e/session.sh
source "$e2e/session.sh"
# shellcheck source=../../tests/e2e/orca.sh
source "$e2e/orca.sh"
program=$(realpath "$1")
count=${2:-32}
paces=("${@:3}")
[[ ${#paces[@]} -gt 0 ]] || paces=(300 80)

start_x
start_wm
start_buses
start_pulse
pactl load-module module-null-sink sink_name=tones >/dev/null
start_orca

export QT_QPA_PLATFORM=xcb
PULSE_SINK=tones start "$program"
window=$(timeout 20 xdotool search --sync --name "^Практикум по информатике$" | head -n 1)
xdotool windowactivate --sync "$window"
sleep 2
# To "Построение графика", its fields, "ОК", and back on the picture.
xdotool key --delay 300 Tab space
for value in 1000 0.1 10 0.1; do
    xdotool type --delay 60 "$value"
    xdotool key --delay 300 Return
done
xdotool key --delay 300 Return
sleep 3
xdotool key Tab
sleep 4

for pace in "${paces[@]}"; do
    /usr/bin/python3 "$here/readout_latency.py" "$speech_log" recorded.monitor "$pace" "$count"
done
