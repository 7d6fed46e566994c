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
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/session.sh
source "$e2e/session.sh"
program=$(realpath "$1")
rounds=${2:-20}
# shellcheck source-path=SCRIPTDIR source=../../tests/e2e/listening.sh
source "$e2e/listening.sh"
start_pulse
record "$work/recorded.raw" "$work/events"

start "$program"
window=$(main_window "$!")
activate "$window"
keys Tab
draw 1000 0.3 10 0.5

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
