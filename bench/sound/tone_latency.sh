#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How soon a key's tone is heard, after silence and while another tone still sounds: the program
# in an X server (or a Wayland compositor with PRAXEL_E2E_WAYLAND set), buses and sound server of
# its own, as the sound test runs it, the graph 1000, 0.3, 10, 0.5 drawn, then ROUNDS rounds of:
# Home after silence, End during Home's tone, H after silence, End during the curve. The server's
# output is recorded, each key's frame in it noted as the key goes in. Prints each kind's delays
# from the key to the key's own sound, with their median and spread (tone_latency.py).
# Usage: tone_latency.sh PATH_TO_PROGRAM [ROUNDS]   (default: 20 rounds)
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../../tests/e2e
# shellcheck source=../../tests/e2e/session.sh
source "$e2e/session.sh"
program=$(realpath "$1")
rounds=${2:-20}
name=$(basename "$program")
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_display
[[ -n $on_wayland ]] || export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_buses
start_pulse
probe() { /usr/bin/python3 "$e2e/atspi_probe.py" "$name" "$@"; }

raw=$work/recorded.raw
events=$work/events
start parec -d recorded.monitor --format=s16le --rate=48000 --channels=2 --latency-msec=5 --raw "$raw" \
    2>>"$work/parec.log"
wait_for 100 test -s "$raw"
frames() { echo $(($(stat -c %s "$raw") / 4)); }
event() { # WHAT KEY
    echo "$1 $(frames)" >>"$events"
    keys "$2"
}

start "$program"
window=$(main_window "$!")
activate "$window"
# To "Построение графика", its fields, "ОК", and on the picture.
keys Tab space
for value in 1000 0.3 10 0.5; do
    keys ctrl+a
    type_text "$value"
    keys Return
done
keys Return
for _ in $(seq 50); do [[ $(probe labelled "наращенная сумма") != "" ]] && break; sleep 0.2; done
keys Tab
for _ in $(seq 50); do [[ $(probe focused) == "image "* ]] && break; sleep 0.1; done

# Each key is pressed well inside the tone before it: a cursor key's tone lasts 0.15 s, and a key
# goes in some 0.06 s after the last.
key_delay=1
for _ in $(seq "$rounds"); do
    event silence Home
    sleep 0.05
    event in_cursor End
    sleep 0.4
    event silence h
    sleep 0.3
    event in_curve End
    sleep 0.4
done
echo "end $(frames)" >>"$events"
/usr/bin/python3 "$here/tone_latency.py" "$raw" "$events"
