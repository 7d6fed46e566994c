#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's start beside the floor: praxel_first_paint_bench and bare_first_paint_bench run
# in turn, RUNS times each, in an X server of their own, each timed as a whole process with its
# peak memory; prints the medians and the medians of the ratios pair by pair, which hold when the
# machine's speed drifts during the run.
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
once praxel && once bare && rm "$work/praxel" "$work/bare" # warm-up
for _ in $(seq "$runs"); do once praxel; once bare; done
paste -d ' ' "$work/praxel" "$work/bare" | awk '
    function median(list, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    { n++; pw[n] = $1; pr[n] = $2; bw[n] = $3; br[n] = $4; rw[n] = $1 / $3; rr[n] = $2 / $4 }
    END {
        printf "start to first paint, s: praxel %.4f, bare %.4f, ratio %.3f\n", median(pw, n) / 1e6, median(bw, n) / 1e6, median(rw, n)
        printf "peak memory, MiB:         praxel %.1f, bare %.1f, ratio %.3f\n", median(pr, n) / 1024, median(br, n) / 1024, median(rr, n)
    }'
