#!/usr/bin/env bash
# Retakes the README's screenshots: starts each program under Xvfb, has it compute a result and
# draw a graph as a user would, and saves its window to docs/. praxel_plain is taken a second
# time under a dark desktop colour scheme, set as a desktop sets it: qt6ct's "darker" scheme.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/deps.sh test
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default --target praxel praxel_plain

display=:${PRAXEL_SCREENSHOT_DISPLAY:-97}
# -noreset: the server would reset, refusing connections, each time its last client leaves.
Xvfb "$display" -noreset -screen 0 1024x768x24 -dpi 96 -nolisten tcp &
xvfb=$!
dark=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$dark"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

# A desktop whose Qt settings pick Fusion and the dark colour scheme that qt6ct ships.
mkdir -p "$dark/qt6ct"
printf '%s\n' '[Appearance]' 'style=Fusion' 'custom_palette=true' \
    'color_scheme_path=/usr/share/qt6ct/colors/darker.conf' >"$dark/qt6ct/qt6ct.conf"

mkdir -p docs
# Usage: shoot PROGRAM SCREENSHOT [VARIABLE=VALUE...]
shoot() {
    local program=$1 screenshot=$2
    shift 2
    env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@" "build/default/apps/$program/$program" &
    pid=$!
    window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    sleep 1 # let the first paint finish
    DISPLAY=$display xdotool windowfocus --sync "$window"
    # Click a mode button (its centre, in pixels of the window), then type the frame's fields.
    enter() {
        DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" click 1
        shift 2
        for value in "$@"; do
            DISPLAY=$display xdotool type --delay 20 "$value"
            DISPLAY=$display xdotool key Return
        done
        DISPLAY=$display xdotool key Return # on "ОК"
    }
    enter 112 20 1000 0.1 10     # "Расчет показателя"
    enter 112 260 1000 0.1 10 0.1 # "Построение графика"
    sleep 1
    DISPLAY=$display import -window "$window" "docs/$screenshot.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "docs/$screenshot.png"
}
shoot praxel praxel
shoot praxel_plain praxel_plain
shoot praxel_plain praxel_plain_dark XDG_CONFIG_HOME="$dark" QT_QPA_PLATFORMTHEME=qt6ct
