#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Key to the key's own sound, from a recording of the sound server's output.

Usage: tone_latency.py RECORDING EVENTS
RECORDING is raw 16-bit little-endian stereo at 48000 frames a second; EVENTS has one line per key,
"WHAT FRAME", the frame of the recording at which the key went in, and a last line "end FRAME".
WHAT is silence (a key in silence: its sound is its first loud frame) or in_WHAT (a cursor key
while another tone sounds: its sound begins where the recording first keeps to the key's own
pitch, which is measured from the middle of its tone). Prints each key's delay and, for each kind,
the median, the lowest and the highest.
"""
import os
import statistics
import sys

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import sound_analysis  # noqa: E402

RATE = sound_analysis.RATE


def main():
    left, right = sound_analysis.read(sys.argv[1])
    events = sound_analysis.read_events(sys.argv[2])
    delays = {}
    for (what, key), (_, after) in zip(events, events[1:]):
        if what == "silence":
            span = sound_analysis.loud_span(left, right, key, after)
            delay = None if span is None else (span[0] - key) / RATE * 1000
        else:
            # The key's own tone is all that sounds 60 to 120 ms after the key.
            hertz = sound_analysis.pitch(left, right, key + RATE * 6 // 100, key + RATE * 12 // 100)
            onset = sound_analysis.onset(left, right, key, after, hertz)
            delay = None if onset is None else (onset - key) / RATE * 1000
        print(f"{what} at {key}: " + ("no sound" if delay is None else f"{delay:.1f} ms"))
        delays.setdefault(what, []).append(delay)
    for what, values in delays.items():
        heard = [v for v in values if v is not None]
        if not heard:
            print(f"{what}: none of {len(values)} heard")
            continue
        print(f"{what}: {len(heard)} of {len(values)} heard, median {statistics.median(heard):.1f} ms, "
              f"lowest {min(heard):.1f}, highest {max(heard):.1f}")
    return 0


sys.exit(main())
