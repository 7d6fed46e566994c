#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the model fuzzer for a bounded time; fails on any crash, broken invariant, hang or leak.
# Usage: run_fuzzer.sh FUZZER BUILD_DIR SOURCE_DIR SECONDS
set -eu
fuzzer=$1 build=$2 source=$3 seconds=$4

mkdir -p "$build/corpus" "$build/artifacts"
log=$build/fuzz.log
rc=0
# -timeout: one input that runs for 5 s counts as a hang. -max_len allows numbers of a few
# hundred digits, beyond the double range.
"$fuzzer" -max_total_time="$seconds" -timeout=5 -max_len=1024 -print_final_stats=1 \
    -dict="$source/entry.dict" -artifact_prefix="$build/artifacts/" \
    "$build/corpus" "$source/corpus" >"$log" 2>&1 || rc=$?
if [ "$rc" != 0 ]; then
    tail -n 60 "$log"
    echo "the fuzzer found a failure (exit $rc); the input is in $build/artifacts/" >&2
    exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
echo "model_fuzz: $runs executions in ${seconds} s, $speed per second, no failure"
