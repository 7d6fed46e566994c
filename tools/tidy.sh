#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the project's own sources with the build's compile commands.
# Usage: tools/tidy.sh [BUILD_DIR]   (default build/default; configure it first)
# The fuzz target is checked with build/fuzz's commands when that build exists.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
jobs=${PRAXEL_TIDY_JOBS:-6}

[[ -f $build/compile_commands.json ]] || { echo "no $build/compile_commands.json: configure first" >&2; exit 1; }

# Project sources only: no test doubles of GoogleTest, no generated Qt code.
mapfile -t sources < <(git ls-files -- 'model/*.cpp' 'ui/*.cpp' 'apps/*.cpp')
tidy() { # BUILD FILES...
    local db=$1
    shift
    printf '%s\n' "$@" | xargs -P "$jobs" -n 1 clang-tidy -p "$db" --quiet 2> >(grep -v -E '^[0-9]+ warnings? generated' >&2)
}
tidy "$build" "${sources[@]}"
checked=${#sources[@]}

mapfile -t fuzz_sources < <(git ls-files -- 'fuzz/*.cpp')
if [[ ${#fuzz_sources[@]} -gt 0 && -f build/fuzz/compile_commands.json ]]; then
    tidy build/fuzz "${fuzz_sources[@]}"
    checked=$((checked + ${#fuzz_sources[@]}))
fi
echo "clang-tidy: $checked files clean"
