#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the model's fuzzers for a bounded time in parallel workers, one a core (at most 8): the entry
# rules and the sum for a twentieth of it, as their coverage is complete within a second, the
# readout of a drawn graph for a quarter, and the graph's drawing, whose long loops keep finding
# new paths, for the rest. Fails on any crash, broken invariant, hang or leak.
# Usage: run_fuzzer.sh MODEL_FUZZER GRAPH_FUZZER READOUT_FUZZER BUILD_DIR SOURCE_DIR SECONDS
set -eu
model_fuzzer=$1 graph_fuzzer=$2 readout_fuzzer=$3 build=$4 source=$5 seconds=$6
workers=${PRAXEL_FUZZ_WORKERS:-$(nproc)}
[ "$workers" -le 8 ] || workers=8
entry_seconds=$((seconds / 20 > 0 ? seconds / 20 : 1))
readout_seconds=$((seconds / 4 > 0 ? seconds / 4 : 1))
graph_seconds=$((seconds - entry_seconds - readout_seconds > 0 ? seconds - entry_seconds - readout_seconds : 1))

# Runs one fuzzer in its own directory, where the workers write their logs (fuzz-N.log) and new
# inputs; the checked-in seeds are only read. Prints the executions of all workers together, then
# the largest coverage any worker reached: edges and features, as libFuzzer counts them.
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
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir"/logs/fuzz-*.log | awk '{ n += $1 } END { print n }')
    coverage=$(sed -n 's/^#[0-9]*[[:space:]]*DONE[[:space:]]*cov: \([0-9]*\) ft: \([0-9]*\) .*/\1 \2/p' "$dir"/logs/fuzz-*.log \
        | awk '$1 > cov { cov = $1 } $2 > ft { ft = $2 } END { print cov + 0, ft + 0 }')
    echo "$runs $coverage"
}

# Entry rules: -max_len allows numbers of a few hundred digits, beyond the double range.
entry=$(run entry "$model_fuzzer" "$entry_seconds" -max_len=1024 -dict="$source/entry.dict" \
    -- "$source/corpus/entry")
# The readout and the drawing: their inputs are a few dozen bytes. A long loop costs the drawing's
# reference thousands of short ones, so the drawing's schedule gives each input time in inverse
# proportion to its cost.
readout=$(run readout "$readout_fuzzer" "$readout_seconds" -max_len=64 -- "$source/corpus/readout")
drawing=$(run drawing "$graph_fuzzer" "$graph_seconds" -max_len=64 -entropic_scale_per_exec_time=1 \
    -- "$source/corpus/drawing")

# One line a target: its executions, its speed over all workers, and its final coverage.
report() { # NAME SECONDS RUNS COV FT
    echo "$1 executions: $3 in $2 s, $(($3 / $2)) per second, cov $4 ft $5"
}
# shellcheck disable=SC2086 # the results are words
{
    report entry "$entry_seconds" $entry
    report readout "$readout_seconds" $readout
    report drawing "$graph_seconds" $drawing
} >"$build/fuzz.log"
echo "model_fuzz: with $workers workers, no failure"
cat "$build/fuzz.log"
