#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program in its own X server, types a calculation as a user would, reads the result
# through the accessibility bus and leaves by the exit button.
# Usage: calculation.sh PATH_TO_PROGRAM
set -euo pipefail
# xdotool matches the Cyrillic window title only in a UTF-8 locale, and the environment may set
# none; C.UTF-8 is on every Debian.
export LC_ALL=C.UTF-8
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

# -displayfd lets the server pick a free display, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Under AddressSanitizer: libxkbcommon-x11 reads a keymap name with strndup past its buffer's end
# (bounded by the length it passes), which the interceptor reports; the program's own code is
# still checked.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0

export program here
dbus-run-session -- bash -euo pipefail -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    "$program" & app=$!
    probe() { /usr/bin/python3 "$here/atspi_probe.py" "$(basename "$program")" "$@"; }

    window=$(timeout 20 xdotool search --sync --name "^Практикум по информатике$" | head -n 1)
    xdotool windowfocus --sync "$window"

    # The focus starts on "Расчет показателя": Space opens the entry, Enter moves on, and on
    # "ОК" Enter presses it.
    xdotool key --delay 50 space
    xdotool type --delay 30 1000
    xdotool key Return
    xdotool type --delay 30 0.1
    xdotool key Return
    xdotool type --delay 30 10
    xdotool key --delay 50 Return Return

    result=$(probe text "Наращенная сумма")
    [[ $result == 2718.282 ]] || { echo "the result reads \"$result\", not 2718.282" >&2; exit 1; }
    echo "result: $result"

    read -r x y < <(probe center "Выход")
    xdotool mousemove --sync "$x" "$y" click 1
    status=0
    timeout 10 tail --pid="$app" -f /dev/null || { echo "the program did not exit" >&2; exit 1; }
    wait "$app" || status=$?
    [[ $status -eq 0 ]] || { echo "the program exited with status $status" >&2; exit 1; }
    echo "exited with status 0"
'
