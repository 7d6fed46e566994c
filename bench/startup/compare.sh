#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The programs' start beside the floor: praxel_first_paint_bench, praxel_plain_first_paint_bench
# and bare_first_paint_bench (a bare window in the programs' font) run in turn, RUNS rounds, in an X
# server of their own, each timed as a whole process with its peak memory; prints for each program
# the medians and the medians of its ratios to the bare window of the same round, which hold when
# the machine's speed drifts during the run. Pin it to a few cores of a quiet machine
# (taskset -c 2,3 compare.sh ...): the server and the program share them.
# Usage: compare.sh BUILD_DIR [RUNS]
set -euo pipefail
bench=$(realpath "$1")/bench/startup
runs=${2:-30}
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
# -noreset: the server would reset, refusing connections, each time its last client leaves.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
mkdir -m 700 "$work/runtime"
DISPLAY=:$(cat "$work/display")
export DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
# Neither looks for a session bus, which would start one of its own.
export DBUS_SESSION_BUS_ADDRESS=disabled:

# The wall time from the shell's clock in microseconds: time's own (%e) has hundredths of a second,
# which at a start of 90 ms moves a ratio in steps of 11 %.
once() {
    local start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o "$work/memory" "$bench/$1_first_paint_bench" >/dev/null 2>&1
    local end=$EPOCHREALTIME
    echo "$((${end//[.,]/} - ${start//[.,]/})) $(cat "$work/memory")" >>"$work/$1"
}
programs=(praxel praxel_plain)
for program in "${programs[@]}" bare; do once "$program"; rm "$work/$program"; done # warm-up
for _ in $(seq "$runs"); do
    for program in "${programs[@]}" bare; do once "$program"; done
done
for program in "${programs[@]}"; do
    paste -d ' ' "$work/$program" "$work/bare" | awk -v program="$program" '
    function median(list, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    # The first or the third quartile of a list median() has sorted: the spread of the middle half.
    function quartile(list, n, q) { return list[int((n - 1) * q / 4 + 1.5)] }
    { n++; pw[n] = $1; pr[n] = $2; bw[n] = $3; br[n] = $4; rw[n] = $1 / $3; rr[n] = $2 / $4 }
    END {
        time = median(pw, n); bare_time = median(bw, n); ratio = median(rw, n); low = quartile(rw, n, 1); high = quartile(rw, n, 3)
        printf "%-12s start to first paint, s: %.4f, bare %.4f, ratio %.3f (quartiles %.3f .. %.3f)\n", program, time / 1e6, bare_time / 1e6, ratio, low, high
        peak = median(pr, n); bare_peak = median(br, n); ratio = median(rr, n); low = quartile(rr, n, 1); high = quartile(rr, n, 3)
        printf "%-12s peak memory, MiB:         %.1f, bare %.1f, ratio %.3f (quartiles %.3f .. %.3f)\n", program, peak / 1024, bare_peak / 1024, ratio, low, high
    }'
done
