#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the model's fuzzers for a bounded time in parallel workers, one a core (at most 8): the entry
# rules and the sum for a twentieth of it, as their coverage is complete within a second, then the
# graph's drawing for the rest. Fails on any crash, broken invariant, hang or leak.
# Usage: run_fuzzer.sh MODEL_FUZZER GRAPH_FUZZER BUILD_DIR SOURCE_DIR SECONDS
set -eu
model_fuzzer=$1 graph_fuzzer=$2 build=$3 source=$4 seconds=$5
workers=${PRAXEL_FUZZ_WORKERS:-$(nproc)}
[ "$workers" -le 8 ] || workers=8
entry_seconds=$((seconds / 20 > 0 ? seconds / 20 : 1))
graph_seconds=$((seconds - entry_seconds > 0 ? seconds - entry_seconds : 1))

# Runs one fuzzer in its own directory, where the workers write their logs (fuzz-N.log) and new
# inputs; the checked-in seeds are only read. Prints the executions of all workers together.
run() { # NAME FUZZER SECONDS OPTIONS... -- SEEDS...
    name=$1 fuzzer=$2 time=$3
    shift 3
    dir=$build/fuzz-$name
    rm -rf "$dir/logs"
    mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/logs"
    options=
    while [ "$1" != -- ]; do
        options="$options $1"
        shift
    done
    shift
    rc=0
    # -timeout: one input that runs for 5 s counts as a hang.
    # shellcheck disable=SC2086 # the options are words
    (cd "$dir/logs" && "$fuzzer" -jobs="$workers" -workers="$workers" -max_total_time="$time" -timeout=5 \
        -print_final_stats=1 -artifact_prefix="$dir/artifacts/" $options "$dir/corpus" "$@") \
        >"$dir/logs/parent.log" 2>&1 || rc=$?
    if [ "$rc" != 0 ]; then
        tail -n 60 "$dir"/logs/fuzz-*.log >&2
        echo "$name found a failure (exit $rc); the input is in $dir/artifacts/" >&2
        exit 1
    fi
    sed -n 's/^stat::number_of_executed_units: *//p' "$dir"/logs/fuzz-*.log | awk '{ n += $1 } END { print n }'
}

# Entry rules: -max_len allows numbers of a few hundred digits, beyond the double range.
entry_runs=$(run entry "$model_fuzzer" "$entry_seconds" -max_len=1024 -dict="$source/entry.dict" \
    -- "$source/corpus")
# The drawing: its inputs are a few dozen bytes; the plain schedule of inputs runs it fastest.
graph_runs=$(run drawing "$graph_fuzzer" "$graph_seconds" -max_len=64 -entropic=0 --)

speed=$((graph_runs / graph_seconds))
printf 'stat::number_of_executed_units: %s\nstat::average_exec_per_sec: %s\n' "$graph_runs" "$speed" \
    >"$build/fuzz.log"
echo "model_fuzz: entry rules $entry_runs executions in $entry_seconds s; drawing $graph_runs executions" \
    "in $graph_seconds s, $speed per second, with $workers workers; no failure"
