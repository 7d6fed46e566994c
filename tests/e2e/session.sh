# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The desktop that the end-to-end tests share, sourced by each: a private work folder, an X server,
# a window manager, a session bus with the accessibility bus, and every process started here
# ended on every way out of the test, its being killed outright too, so that no run leaves anything
# behind for the next.
#
# On sourcing: strict mode, a UTF-8 locale, and $work, the test's folder, removed at the end
# unless KEEP_WORK is set. A test may define on_failure, run after every process has ended when
# the test fails, to print what it gathered.
#
#   start COMMAND...   runs COMMAND in the background in a process group of its own, ended with
#                      that group when the test ends; its pid is then in $!
#   wait_for TENTHS COMMAND...
#                      runs COMMAND every tenth of a second until it succeeds, TENTHS times at most
#   start_x [SIZE]     an X server of the test's own, exported as DISPLAY; its screen is SIZE
#                      (WIDTHxHEIGHT, 1280x1024 unless given)
#   main_window PID [TITLE]
#                      the id of PID's visible window TITLE (by default the main window's title)
#   start_wm [PANEL]   a window manager on it, once it can activate windows; with PANEL, the
#                      height of a panel it keeps free at the bottom of the screen
#   start_buses        a session bus of the test's own, exported, and the accessibility bus on it
#   start_pulse        a sound server of the test's own whose one output, the sink "recorded",
#                      plays into nothing and can be recorded from "recorded.monitor"; exported as
#                      PULSE_SERVER, with its runtime, state and client settings in $work/pulse

set -euo pipefail
# Every background process gets a process group of its own, so that ending the group also ends
# what it started (the buses' services, speech modules, a program's helpers).
set -m
# xdotool matches the Cyrillic window title only in a UTF-8 locale, and the environment may set
# none; C.UTF-8 is on every Debian.
export LC_ALL=C.UTF-8

session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
# The groups started, also in $work/groups for the watcher below.
started=()

# Marks what this test starts. A group that has ended frees its number, which a group another test
# starts next may be given (numbers go round at 32768 on many machines), so a group is ended only
# while it is still this test's.
export PRAXEL_E2E_WORK=$work
ours() { # GROUP
    local state
    # No leader: the number stays the group's while any of it runs, and is no one else's.
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
    [[ $state == Z* ]] && return 0
    tr '\0' '\n' </proc/"$1"/environ 2>/dev/null | grep -qxF "PRAXEL_E2E_WORK=$work"
}

start() {
    "$@" &
    started+=($!)
    echo "$!" >>"$work/groups"
}

wait_for() {
    local tries=$1
    shift
    for ((; tries > 1; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# A group still runs while any of it is more than a zombie: a helper whose parent has gone may wait
# for a reaper that never comes, and it holds nothing.
group_runs() { ps -eo pgid=,stat= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'; }

# Ends every group started, the last first: each goes before what it leans on. TERM lets a
# process tidy up; whatever is still there two seconds later is killed.
end_groups() {
    local i group
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        group=${started[i]}
        ours "$group" || continue
        kill -TERM -- "-$group" 2>/dev/null || true
        for _ in $(seq 20); do group_runs "$group" || break; sleep 0.1; done
        kill -KILL -- "-$group" 2>/dev/null || true
    done
}

session_end() {
    local status=$?
    # The runner may have gone with the pipes it reads: what is written to them then is lost, and
    # the ending goes on.
    trap '' PIPE
    # Ended here: the watcher has nothing left to do.
    rm -f "$work/groups"
    end_groups
    if [[ $status -ne 0 ]] && declare -F on_failure >/dev/null; then
        on_failure >&2 || true
    fi
    if [[ -n ${KEEP_WORK:-} ]]; then echo "kept $work" >&2; else rm -rf "$work"; fi
    exit "$status"
}
trap session_end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 141' PIPE
trap 'exit 143' TERM

# A test killed outright, as a runner's time-out does, runs no trap. A watcher outside the test's
# process tree, where a kill of the tree does not reach it, then ends what the test started.
watch_test() {
    tail --pid=$$ -s 0.5 -f /dev/null
    [[ -f $work/groups ]] || exit 0
    mapfile -t started <"$work/groups"
    end_groups
    [[ -n ${KEEP_WORK:-} ]] || rm -rf "$work"
}
(watch_test </dev/null >/dev/null 2>&1 &)

# A step of the setup that failed: says what it saw, which display answered (if any) and the logs
# of the servers started so far, then ends the test.
setup_failed() { # MESSAGE LOG...
    local message=$1 log
    shift
    echo "$message" >&2
    echo "DISPLAY=${DISPLAY:-unset}; the display answers: $(xdpyinfo >/dev/null 2>&1 && echo yes || echo no)" >&2
    for log in "$@"; do
        echo "--- $log.log" >&2
        cat "$work/$log.log" >&2 2>/dev/null || true
    done
    exit 1
}

start_x() {
    # -displayfd lets the server pick a free display, so parallel runs never collide. -noreset:
    # an X server resets when its last client leaves, and refuses the connections made while it
    # does; between two short-lived clients of a test (xprop here, the window manager next) that
    # happens often on a loaded machine.
    start Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1
    wait_for 100 test -s "$work/display" || setup_failed "Xvfb did not start" xvfb
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
    # The display named is not always answering yet on a loaded machine: wait until it does.
    wait_for 100 xprop -root -len 0 >/dev/null 2>&1 || setup_failed "Xvfb on $DISPLAY does not answer" xvfb
    # Under AddressSanitizer: libxkbcommon-x11 reads a keymap name with strndup past its buffer's
    # end (bounded by the length it passes), which the interceptor reports; the program's own code
    # is still checked.
    # Whole stacks for every allocation, slower but able to name an allocation made inside Qt, so
    # that leaks.supp can leave out what Qt itself leaves behind, and only that.
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0:fast_unwind_on_malloc=0
    LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$session_dir/leaks.supp:print_suppressions=0
    export LSAN_OPTIONS
}

# main_window PID [TITLE]: the id of the visible window TITLE (the program's main window by
# default) of process PID, once it is shown. A search walks every window, and one destroyed
# meanwhile (a tooltip, another program's last window) ends it with an X error: it is tried again.
main_window() {
    local title=${2:-Практикум по информатике} id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --pid "$1" --name "^$title\$" 2>/dev/null | head -n 1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    echo "no window \"$title\" of process $1" >&2
    return 1
}

# A window manager, as on a desktop: without one a closed message box leaves the keyboard focus
# nowhere, where a learner's desktop gives it back to the window.
wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }
start_wm() {
    # A panel is what openbox's bottom margin leaves free: the work area ends above it.
    sed "/<margins>/,/<\/margins>/s|<bottom>0</bottom>|<bottom>${1:-0}</bottom>|" /etc/xdg/openbox/rc.xml >"$work/openbox.xml"
    start openbox --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1
    # Ready once it announces what it supports, window activation among it; on a loaded machine
    # that can take seconds.
    wait_for 300 wm_ready || setup_failed "openbox did not start" openbox xvfb
}

start_buses() {
    start dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1
    wait_for 100 test -s "$work/bus" || setup_failed "the session bus did not start" dbus
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
    start /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1
}

# PulseAudio as a learner's desktop runs it, but on nothing of the machine's: its own socket, no
# default script (so no device, no other module), never leaving on idle, and clients that never
# start a server of their own. As root it warns that it is meant for a user, and runs.
start_pulse() {
    local pulse=$work/pulse
    mkdir -p "$pulse/home" "$pulse/run"
    export PULSE_RUNTIME_PATH=$pulse/run PULSE_STATE_PATH=$pulse/run/state
    export PULSE_CLIENTCONFIG=$pulse/client.conf PULSE_SERVER=unix:$pulse/run/native
    printf 'autospawn = no\n' >"$PULSE_CLIENTCONFIG"
    cat >"$pulse/server.pa" <<EOF
load-module module-null-sink sink_name=recorded rate=48000 channels=2
load-module module-native-protocol-unix socket=$pulse/run/native auth-anonymous=1
set-default-sink recorded
EOF
    HOME=$pulse/home start pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 --use-pid-file=no \
        -F "$pulse/server.pa" >"$work/pulse.log" 2>&1
    wait_for 100 pactl info >/dev/null 2>&1 || setup_failed "pulseaudio did not start" pulse
}
