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
#                      (every server below is given 30 s: on a loaded machine a start can take
#                      that long, and a start that succeeds costs no more for it)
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
#   start_wayland      instead of start_x and start_wm: a Wayland compositor of the test's own
#                      (sway, headless, one output; swaymsg sets its scale) that floats every
#                      window as a desktop does, and one keyboard held on it for the whole test;
#                      exported as WAYLAND_DISPLAY, and QT_QPA_PLATFORM=wayland
#   start_weston       instead of start_x: a Wayland compositor that draws no title bars (weston,
#                      headless), where Qt draws them; no keys can be sent to it. Exported as
#                      WAYLAND_DISPLAY; screenshot FILE.ppm takes the screen
#   start_display      start_wayland when PRAXEL_E2E_WAYLAND is set, else start_x and start_wm:
#                      the test body that calls it serves both
#
# What a test does on the desktop, the same under either (after start_x, start_wayland or
# start_display): main_window PID [TITLE], activate WINDOW, active WINDOW, shown WINDOW,
# keys KEY... (X key names, with ctrl+, shift+; $key_delay ms apart, 60 unless set), type_text
# TEXT ($type_delay ms a character, 30 unless set).

set -euo pipefail
# Every background process gets a process group of its own, so that ending the group also ends
# what it started (the buses' services, speech modules, a program's helpers).
set -m
# xdotool matches the Cyrillic window title only in a UTF-8 locale, and the environment may set
# none; C.UTF-8 is on every Debian.
export LC_ALL=C.UTF-8
# The scripts a test imports stay as they are in the source tree, which the package is built from.
export PYTHONDONTWRITEBYTECODE=1

session_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
# The groups started, also in $work/groups for the watcher below.
started=()
# Set by start_wayland and start_weston: the desktop is a Wayland compositor's.
on_wayland=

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
    on_wayland=
    # -displayfd lets the server pick a free display, so parallel runs never collide. -noreset:
    # an X server resets when its last client leaves, and refuses the connections made while it
    # does; between two short-lived clients of a test (xprop here, the window manager next) that
    # happens often on a loaded machine.
    start Xvfb -displayfd 3 -noreset -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1
    wait_for 300 test -s "$work/display" || setup_failed "Xvfb did not start" xvfb
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
    # The display named is not always answering yet on a loaded machine: wait until it does.
    wait_for 300 xprop -root -len 0 >/dev/null 2>&1 || setup_failed "Xvfb on $DISPLAY does not answer" xvfb
    # Under AddressSanitizer: libxkbcommon-x11 reads a keymap name with strndup past its buffer's
    # end (bounded by the length it passes), which the interceptor reports; the program's own code
    # is still checked.
    # Whole stacks for every allocation, slower but able to name an allocation made inside Qt, so
    # that leaks.supp can leave out what Qt itself leaves behind, and only that.
    sanitizer_options
}

sanitizer_options() {
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strndup=0:fast_unwind_on_malloc=0
    LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$session_dir/leaks.supp:print_suppressions=0
    export LSAN_OPTIONS
}

# main_window PID [TITLE]: the id of the visible window TITLE (the program's main window by
# default) of process PID, once it is shown: all of xdotool's conditions, where any one would do
# by default and a box's title would find the main window. A search walks every window, and one
# destroyed meanwhile (a tooltip, another program's last window) ends it with an X error: it is
# tried again.
main_window() {
    local title=${2:-Практикум по информатике} id
    for _ in $(seq 600); do
        if [[ -n $on_wayland ]]; then
            id=$(sway_windows | awk -F '\t' -v pid="$1" -v title="$title" \
                '$2 == pid && $5 == title && $4 == "visible" { print $1; exit }') || true
            [[ -n $id ]] && { echo "$id"; return 0; }
            kill -0 "$1" 2>/dev/null || break
            sleep 0.1
            continue
        fi
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "^$title\$" 2>/dev/null | head -n 1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    echo "no window \"$title\" of process $1" >&2
    return 1
}

# picture_reads TEXT: the graph's picture reads TEXT to a screen reader, within a while; the last
# reading is left in $readout. Needs the test's probe.
picture_reads() {
    local _
    for _ in $(seq 50); do
        readout=$(probe text "График наращенной суммы")
        [[ $readout == "$1" ]] && return 0
        sleep 0.2
    done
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
    wait_for 300 test -s "$work/bus" || setup_failed "the session bus did not start" dbus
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
    wait_for 300 pactl info >/dev/null 2>&1 || setup_failed "pulseaudio did not start" pulse
}

# The Wayland desktop. sway refuses to run as root: as root it runs as nobody, in a folder of its
# own that nobody owns, and the programs of the test, root's, still connect to its socket, named
# by its full path so that their own runtime folder stays theirs. Headless, with the software
# renderer and no input devices of the machine's.
start_wayland() {
    local sway=$work/sway as=()
    on_wayland=1
    mkdir -p "$sway"
    if [[ $(id -u) -eq 0 ]]; then
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
        # nobody passes through the test's folder to its own, and sees nothing else there.
        chmod 711 "$work"
        chown nobody:nogroup "$sway"
    fi
    chmod 700 "$sway"
    # Windows float at the size they ask for, as on a desktop, not tiled over the whole output;
    # titles are centred in their bars, as openbox draws them.
    cat >"$work/sway.conf" <<CONF
output HEADLESS-1 resolution 1280x1024
for_window [app_id=".*"] floating enable
title_align center
CONF
    chmod 644 "$work/sway.conf"
    start env -i PATH="$PATH" XDG_RUNTIME_DIR="$sway" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman PRAXEL_E2E_WORK="$work" "${as[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1
    sway_socket() { compgen -G "$sway/wayland-[0-9]" | head -n 1; }
    wait_for 300 sway_socket >/dev/null || setup_failed "sway did not start" sway
    WAYLAND_DISPLAY=$(sway_socket)
    SWAYSOCK=$(compgen -G "$sway/sway-ipc.*.sock" | head -n 1)
    export WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM=wayland
    wait_for 300 swaymsg -t get_outputs >/dev/null 2>&1 || setup_failed "sway does not answer" sway
    # Each run of wtype brings a keyboard of its own and takes it away when it ends; with none
    # left the compositor takes the keyboard focus from every window. One held for the whole
    # test keeps it where it is between the keys.
    start wtype -s 100000000
    sanitizer_options
    # Qt's Wayland plugin frees at exit neither what it bound of the compositor's nor what its
    # clipboard holds, the program's last copy with it (the picture, the table), which the leak
    # check would report as the program's. Leaks are checked under X11, memory errors here too.
    export ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0
}

start_display() {
    if [[ -n ${PRAXEL_E2E_WAYLAND:-} ]]; then
        start_wayland
    else
        start_x
        start_wm
    fi
}

# The compositor's windows, one a line: id, pid, app_id, visible or hidden, title, focused or not,
# tab-separated.
sway_windows() {
    swaymsg -r -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("pid"):
        print(node["id"], node["pid"], node.get("app_id") or "", "visible" if node.get("visible") else "hidden",
              node.get("name") or "", "focused" if node.get("focused") else "", sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
sway_window() { sway_windows | awk -F '\t' -v id="$1" '$1 == id'; } # ID: its line

activate() { # WINDOW: gives it the keyboard, as a click on it would
    if [[ -n $on_wayland ]]; then
        swaymsg "[con_id=$1] focus" >/dev/null
        wait_for 50 active "$1"
    else
        xdotool windowactivate --sync "$1"
    fi
}
active() { # WINDOW: it has the keyboard
    if [[ -n $on_wayland ]]; then
        [[ $(sway_window "$1" | cut -f 6) == focused ]]
    else
        [[ $(xprop -root _NET_ACTIVE_WINDOW) == *"$(printf '0x%x' "$1")"* ]]
    fi
}
shown() { # WINDOW: it is still on the screen
    if [[ -n $on_wayland ]]; then
        [[ $(sway_window "$1" | cut -f 4) == visible ]]
    else
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable
    fi
}

# X key names: Return, space, F1, ctrl+a, shift+Tab, ctrl+shift+c. wtype presses a modifier with
# -M and lets it go with -m.
keys() {
    if [[ -z $on_wayland ]]; then
        xdotool key --delay "${key_delay:-60}" "$@"
        return
    fi
    local key args=() modifier
    for key in "$@"; do
        local modifiers=()
        while [[ $key == *+* ]]; do
            modifiers+=("${key%%+*}")
            key=${key#*+}
        done
        for modifier in "${modifiers[@]}"; do args+=(-M "$modifier"); done
        args+=(-k "$key")
        for modifier in "${modifiers[@]}"; do args+=(-m "$modifier"); done
    done
    wtype -d "${key_delay:-60}" "${args[@]}"
}
type_text() { # TEXT
    local delay=${type_delay:-30}
    if [[ -n $on_wayland ]]; then wtype -d "$delay" -- "$1"; else xdotool type --delay "$delay" "$1"; fi
}

# weston draws no title bars, as GNOME's compositor does not: Qt draws its own. It runs as root,
# and its debug mode lets a client take the screen.
start_weston() {
    on_wayland=1
    mkdir -m 700 "$work/weston"
    XDG_RUNTIME_DIR=$work/weston start weston --backend=headless-backend.so --use-pixman --width=1280 \
        --height=1024 --socket=wayland-0 --idle-time=0 --debug >"$work/weston.log" 2>&1
    wait_for 300 test -S "$work/weston/wayland-0" || setup_failed "weston did not start" weston
    export WAYLAND_DISPLAY=$work/weston/wayland-0 QT_QPA_PLATFORM=wayland
    sanitizer_options
    export ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0
}
screenshot() { # FILE.ppm
    rm -rf "$work/shot" && mkdir "$work/shot"
    (cd "$work/shot" && weston-screenshooter) && convert "$work/shot"/*.png -depth 8 "ppm:$1"
}
