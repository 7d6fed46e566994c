#!/usr/bin/env bash
# Runs clazy, the checks for Qt code, at its default level over the window library, the programs
# and the window tests, with the build's compile commands; fails on any warning.
# Usage: tools/clazy.sh [BUILD_DIR]   (default build/default; configure it first)
# No check is turned off. To turn one off, add no-NAME to checks below, with the reason here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
jobs=${PRAXEL_CLAZY_JOBS:-6}
# The default level, named so that a CLAZY_CHECKS in the caller's environment cannot change it.
checks=level1

[[ -f $build/compile_commands.json ]] || { echo "no $build/compile_commands.json: configure first" >&2; exit 1; }

# The model has no Qt; the headers of ui/ and tests/support/ are checked where they are included.
mapfile -t sources < <(git ls-files -- 'ui/*.cpp' 'apps/*.cpp' 'tests/ui/*.cpp')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# clazy-standalone exits 0 after a warning, so what it prints decides.
printf '%s\n' "${sources[@]}" |
    xargs -P "$jobs" -n 1 clazy-standalone -p "$build" --checks="$checks" 2>&1 |
    { grep -v -E '^[0-9]+ warnings? generated' || true; } | tee "$log" >&2
if grep -q -E ': (warning|error):' "$log"; then
    echo "clazy: warnings above" >&2
    exit 1
fi
echo "clazy: ${#sources[@]} files clean"
