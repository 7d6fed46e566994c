#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The graph heard through a real sound server: the program plays into a private PulseAudio server
# whose output is recorded, and the recording is measured. H on a rising curve must climb and on a
# flat one hold, from the left ear to the right; Home and End must sound their rounds, End higher,
# End whole in Home's tone too.
# Escape and Space stop the curve as End does. The server lost during the curve is told, and once it
# is back H is heard again. Then the same program with no sound server (praxel_plain without its
# client library too): H says that sound is unavailable, and the rest works.
# Usage: sound.sh PATH_TO_PROGRAM
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=session.sh
source "$here/session.sh"
program=$(realpath "$1")
# shellcheck source-path=SCRIPTDIR source=listening.sh
source "$here/listening.sh"
on_failure() {
    local log
    for log in "$work"/pulse*.log; do [[ -f $log ]] && { echo "${log##*/}:"; cat "$log"; }; done
    return 0
}

# No test tool moves a Wayland pointer: there the exit button is pressed through its action.
leave() {
    if [[ -n $on_wayland ]]; then probe press "Выход"; return; fi
    read -r x y < <(probe center "Выход") && xdotool mousemove --sync "$x" "$y" click 1
}
start_pulse
pulse=$!
record "$work/recorded.raw" "$work/events"

start "$program"
app=$!
window=$(main_window "$app")
activate "$window"
keys Tab
draw 1000 0.3 10 0.5
event rising h
sleep 3.6
event home_key Home
sleep 0.5
event end_key End
sleep 0.5
# A cursor key during another's tone: End goes in some 0.07 s into Home's.
event cursor_cut Home
event cut_by_cursor End
sleep 0.5
# A key stops the curve at once and does its own job: End after half a second of it.
event cut h
sleep 0.5
event cut_by_end End
sleep 0.8
# So do keys of no job on the picture.
for key in Escape space; do
    event "cut_for_$key" h
    sleep 0.5
    event "cut_by_$key" "$key"
    sleep 1.6
done
keys shift+Tab
draw 1000 0.000001 10 0.5
event flat h
sleep 3.6
echo "end $(frames)" >>"$events"
/usr/bin/python3 "$here/sound_analysis.py" "$raw" "$events"

# The server lost during the curve: H says that there is no sound; the server back, H is heard.
unavailable="Звук недоступен: нет звукового сервера"
keys h
sleep 0.5
kill -TERM -- "-$pulse"
pulse_gone() { ! group_runs "$pulse"; }
wait_for 100 pulse_gone
# Each look takes the probe a second or so on a loaded machine: twenty seconds of them.
deadline=$((SECONDS + 20))
until probe shown "$unavailable" >/dev/null; do
    ((SECONDS < deadline)) || { echo "the server lost: no tooltip \"$unavailable\"" >&2; exit 1; }
    sleep 0.2
done
echo "the server lost: H showed \"$unavailable\""
mv "$work/pulse.log" "$work/pulse-lost.log"
start_pulse
record "$work/back.raw" "$work/back.events"
event back h
sleep 3.6
echo "end $(frames)" >>"$events"
/usr/bin/python3 "$here/sound_analysis.py" "$raw" "$events"

leave
timeout 30 tail --pid="$app" -f /dev/null || { echo "the program did not exit" >&2; exit 1; }
status=0
wait "$app" || status=$?
[[ $status -eq 0 ]] || { echo "the program exited with status $status" >&2; exit 1; }
echo "exited with status 0"

# Without a server: PULSE_SERVER names a socket where nothing listens. H says so once, heard and
# seen, and the cursor keys still read; no server is started, and nothing is left in the home.
export PULSE_SERVER=unix:$work/nothing
nohome=$work/nohome
mkdir -p "$nohome"
start /usr/bin/python3 "$here/atspi_probe.py" "$name" listen >"$work/heard"
listener=$!
wait_for 100 grep -q "^listening" "$work/heard"
# A server the program's library started would run with the program's home.
started_here() {
    local pid
    for pid in $(pgrep -x pulseaudio); do
        tr '\0' '\n' </proc/"$pid"/environ 2>/dev/null | grep -qxF "HOME=$nohome" && return 0
    done
    return 1
}
# The two programs share the sound: praxel_plain meets no client library either, where the name it
# is loaded by is a file that is no library.
library=()
if [[ $name == praxel_plain ]]; then
    mkdir -p "$work/nolibrary"
    : >"$work/nolibrary/libpulse.so.0"
    library=("LD_LIBRARY_PATH=$work/nolibrary")
fi
HOME=$nohome start env "${library[@]}" "$program"
app=$!
window=$(main_window "$app")
activate "$window"
keys Tab
draw 1000 0.1 10 0.5
keys h
tab=$(printf "\t")
# On the picture, as inserted text or from Qt 6.8 on as an announcement.
told() { grep -c -E "^object:(text-changed:insert|announcement)${tab}image${tab}График наращенной суммы${tab}$unavailable\$" "$work/heard"; }
wait_for 50 told >/dev/null || { echo "H did not say: $unavailable" >&2; cat "$work/heard" >&2; exit 1; }
probe shown "$unavailable" >/dev/null || { echo "no tooltip \"$unavailable\"" >&2; exit 1; }
echo "no server: H said and showed \"$unavailable\""
keys Home End
picture_reads "время 10, сумма 2718.282" || { echo "the cursor reads \"$readout\"" >&2; exit 1; }
said=$(told)
[[ $said -eq 1 ]] || { echo "\"$unavailable\" was said $said times for one H" >&2; exit 1; }
echo "no server: the cursor reads $readout"
leave
timeout 30 tail --pid="$app" -f /dev/null || { echo "the program did not exit" >&2; exit 1; }
status=0
wait "$app" || status=$?
[[ $status -eq 0 ]] || { echo "without a server the program exited with status $status" >&2; exit 1; }
! started_here || { echo "the program started a sound server" >&2; exit 1; }
left=$(find "$nohome" -mindepth 1)
[[ -z $left ]] || { echo "left behind in the home: $left" >&2; exit 1; }
echo "no server: none started, nothing left, exited with status 0"
