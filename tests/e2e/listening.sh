# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034,SC2154 # $work and $program are the caller's; raw and events are for it to read
# Sourced after session.sh by what listens to the program (the sound test, the tone bench): the
# session around it, with a home, runtime folder, display and buses of its own and accessibility on;
# probe, record, event and draw. Needs: program, the program's path.
listening_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
name=$(basename "$program")
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
start_display
[[ -n $on_wayland ]] || export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_buses
probe() { /usr/bin/python3 "$listening_here/atspi_probe.py" "$name" "$@"; }

# With a server: the recording runs from before the program starts, and each key's place in it is
# the frames recorded by the moment the key goes in.
record() { # RECORDING EVENTS: the server's output from now on into RECORDING, its keys into EVENTS
    raw=$1 events=$2
    start parec -d recorded.monitor --format=s16le --rate=48000 --channels=2 --latency-msec=5 --raw "$raw" \
        2>>"$work/parec.log"
    wait_for 100 test -s "$raw"
}
frames() { echo $(($(stat -c %s "$raw") / 4)); }
event() { # WHAT KEY: presses KEY and notes the frame it was pressed at
    echo "$1 $(frames)" >>"$events"
    keys "$2"
}

# Draws a graph from the idle window with the focus on "Построение графика", and puts the focus
# on the picture.
draw() { # AMOUNT RATE TERM STEP
    keys space
    for value in "$@"; do
        keys ctrl+a
        type_text "$value"
        keys Return
    done
    keys Return
    for _ in $(seq 50); do [[ $(probe labelled "наращенная сумма") != "" ]] && break; sleep 0.2; done
    keys Tab
    for _ in $(seq 50); do [[ $(probe focused) == "image "* ]] && break; sleep 0.1; done
}
