#!/usr/bin/env bash
# Builds the programs and opens one: tools/run.sh [praxel|praxel_plain]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-praxel}
case "$program" in praxel | praxel_plain) ;; *) echo "usage: tools/run.sh [praxel|praxel_plain]" >&2; exit 2 ;; esac

# Without a display Qt stops with a plugin error that suggests reinstalling, which is not the cause.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "tools/run.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it in a desktop session." >&2
    exit 1
fi

tools/deps.sh build
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default --target "$program"
exec "build/default/apps/$program/$program"
