# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034,SC2154 # $work is session.sh's; the logs are named for the caller
# Orca as a blind learner hears it, for a test that has sourced session.sh. On sourcing: a private
# home and runtime folder, so that Orca's settings, speech-dispatcher's socket and the sound
# settings are the test's alone.
#
#   start_orca   speech-dispatcher speaking with espeak-ng into the sound server of start_pulse,
#                its log of every message in $speech_log, then Orca on the buses of start_buses,
#                its debug log in $orca_log; returns once Orca speaks

orca_log=$work/orca.log
speech_log=$work/speechd-log/speech-dispatcher.log

export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/run GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

orca_speaks() { grep -q "SPEECH OUTPUT" "$orca_log" 2>/dev/null; }

start_orca() {
    # Speech into the test's own sound server, which plays it into nothing at the pace it is heard,
    # so that the next words cut it where they would cut it for a learner (ALSA's null device takes
    # a whole message at once). The log names each message as it comes, starts and is cut.
    mkdir -p "$work/speechd/modules" "$work/speechd-log"
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$work/speechd/modules/"
    cat >"$work/speechd/speechd.conf" <<EOF
LogLevel 5
LogDir "$work/speechd-log"
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
EOF
    local socket=$XDG_RUNTIME_DIR/speechd.sock
    start speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --socket-path "$socket" \
        --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1
    export SPEECHD_ADDRESS=unix_socket:$socket
    wait_for 300 test -S "$socket" || { echo "speech-dispatcher did not start" >&2; cat "$work/speechd.out" >&2; exit 1; }

    # Orca writes its debug file through a block buffer; its own settings hook makes it write every
    # line as it comes, so each step can wait for its words and none are lost when the test ends.
    local prefs=$XDG_DATA_HOME/orca
    cat >"$prefs/orca-customizations.py" <<'EOF'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
EOF
    # Orca refuses to start while any other Orca of this user runs anywhere on the machine (it asks
    # pgrep), and would do so beside a learner's own screen reader or another run of this test. The
    # pgrep it finds first sees only the Orca of this run.
    mkdir -p "$work/bin"
    cat >"$work/bin/pgrep" <<EOF
#!/bin/bash
for pid in \$(/usr/bin/pgrep "\$@"); do
    tr '\\0' '\\n' </proc/\$pid/environ 2>/dev/null | grep -qxF "PRAXEL_ORCA_RUN=$work" && echo "\$pid"
done
exit 0
EOF
    chmod +x "$work/bin/pgrep"
    PRAXEL_ORCA_RUN=$work PATH=$work/bin:$PATH \
        start orca --user-prefs "$prefs" --debug --debug-file "$orca_log" >"$work/orca.out" 2>&1
    wait_for 300 orca_speaks || { echo "Orca did not start" >&2; cat "$work/orca.out" >&2; exit 1; }
}
