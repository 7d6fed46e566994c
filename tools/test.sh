#!/usr/bin/env bash
# Builds everything and runs every test: the formatting, clang-tidy and clazy checks, the test suite
# in the default build and again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# model's fuzzers for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
# Tests at once: twice the cores this run may use (which taskset or a container can limit), at most
# eight. A fixed number overloads a small machine, and the end-to-end tests, which play sound and
# speech in real time, then fail on their own.
jobs=$(($(nproc) * 2))
((jobs <= 8)) || jobs=8

tools/deps.sh test
tools/check-format.sh

cmake --preset default -DBUILD_TESTING=ON
cmake --build --preset default
ctest --preset default -j "$jobs"

# The fuzz build is small; it comes first so that clang-tidy can check the fuzz target too.
cmake --preset fuzz
cmake --build --preset fuzz
tools/tidy.sh build/default
tools/clazy.sh build/default

cmake --preset asan
cmake --build --preset asan
ctest --preset asan -j "$jobs"

ctest --preset fuzz
sed 's/^/fuzz /' build/fuzz/fuzz/fuzz.log
echo "test.sh: all checks passed in $((SECONDS - started)) s"
