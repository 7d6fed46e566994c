#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it.
# Usage: tools/check-format.sh [--fix]   (--fix rewrites the files in place)
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
((${#files[@]} > 0)) || { echo "no C++ files found" >&2; exit 1; }

if [[ ${1:-} == --fix ]]; then
    clang-format -i -- "${files[@]}"
    exit 0
fi

status=0
for file in "${files[@]}"; do
    if ! clang-format --style=file -- "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
        status=1
    fi
done
if ((status != 0)); then
    echo "Formatting differs from .clang-format: run tools/check-format.sh --fix" >&2
else
    echo "format: ${#files[@]} files match .clang-format"
fi
exit "$status"
