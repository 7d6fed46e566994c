#!/usr/bin/env bash
# Builds the programs and opens one: tools/run.sh [praxel|praxel_plain]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-praxel}
case "$program" in praxel | praxel_plain) ;; *) echo "usage: tools/run.sh [praxel|praxel_plain]" >&2; exit 2 ;; esac

tools/deps.sh build
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default --target "$program"
exec "build/default/apps/$program/$program"
