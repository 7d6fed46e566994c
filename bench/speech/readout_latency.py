#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Key to first sound of the cursor's readout, under a screen reader, as a learner hears it.

Usage: readout_latency.py SPEECH_LOG SOURCE PACE_MS KEYS
Presses Home, then Right KEYS times PACE_MS apart through XTest, recording SOURCE (the monitor of
the sound server's sink the speech plays to) the while; then reads from speech-dispatcher's log
which message each key's readout was, when its sound started and when the next key cut it, and
finds its first sound in the recording. Prints one line a key and a summary: how many readouts
were heard (their sound began before they were cut) and the median from key to first sound.
Every time is on the wall clock, which speech-dispatcher's log uses.
"""
import ctypes
import os
import statistics
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
import speech_log  # noqa: E402

RATE = 48000
LOUD = 200  # of 32767: espeak-ng's silence is exact zeros, its quietest onsets some hundreds
QUIET = 0.005  # s, shorter than any pause within a word
READOUT_WORDS = ("время ", "t = ")


class Keyboard:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("readout_latency.py: no X display")

    def press(self, name):
        """Presses and releases the key; returns when the server had the press."""
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x11.XSync(self.display, 0)
        at = time.time()
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XSync(self.display, 0)
        return at


class Recording:
    """The source as 16-bit mono samples, with the wall time of its first sample."""

    def __init__(self, source):
        self.process = subprocess.Popen(
            ["parec", f"--device={source}", "--format=s16le", "--channels=1", f"--rate={RATE}",
             "--latency-msec=5", "--raw"], stdout=subprocess.PIPE)
        self.data = bytearray()
        self.start = float("inf")
        self.thread = threading.Thread(target=self._read)
        self.thread.start()

    def _read(self):
        while chunk := self.process.stdout.read1(4096):
            self.data += chunk
            # A chunk comes after its last sample was taken: the earliest such bound is the best.
            self.start = min(self.start, time.time() - len(self.data) // 2 / RATE)

    def stop(self):
        self.process.terminate()
        self.thread.join()
        self.samples = memoryview(bytes(self.data[: len(self.data) // 2 * 2])).cast("h")

    def first_sound(self, since, until):
        """The wall time of the first loud sample from since to until that follows a silence of
        QUIET, or None: the words cut before may still sound out of the server's buffer."""
        first = max(0, int((since - QUIET - self.start) * RATE))
        last = min(len(self.samples), int((until - self.start) * RATE))
        quiet = 0
        for i in range(first, last):
            if abs(self.samples[i]) <= LOUD:
                quiet += 1
            elif quiet >= QUIET * RATE:
                return self.start + i / RATE
            else:
                quiet = 0
        return None


def main():
    log, source, pace, count = sys.argv[1], sys.argv[2], int(sys.argv[3]) / 1000, int(sys.argv[4])
    keyboard = Keyboard()
    keyboard.press("Home")
    time.sleep(1.5)
    recording = Recording(source)
    time.sleep(0.5)
    begin = time.time() + 0.1
    keys = []
    for k in range(count):
        time.sleep(max(0.0, begin + k * pace - time.time()))
        keys.append(keyboard.press("Right"))
    # The last readout, and the picture's name before it where that is said, played out.
    time.sleep(8)
    recording.stop()

    found = [e for e in speech_log.events(log) if e[0] >= keys[0] - 0.001]
    readouts = [i for i, (_, what, text) in enumerate(found) if what == "queued" and text.startswith(READOUT_WORDS)]
    if len(readouts) != count:
        print(f"{len(readouts)} readouts sent for {count} keys", file=sys.stderr)
    heard = []
    for k, i in enumerate(readouts[:count]):
        text = found[i][2]
        started = next((j for j in range(i + 1, len(found)) if found[j][1:] == ("started", text)), None)
        line = f"key {k + 1:2} {text}: "
        if started is None:
            print(line + "never started")
            continue
        cut = next((found[j][0] for j in range(started + 1, len(found)) if found[j][1] in ("cut", "ended")),
                   recording.start + len(recording.samples) / RATE)
        sound = recording.first_sound(found[started][0], cut)
        if sound is None:
            print(line + f"started {1000 * (found[started][0] - keys[k]):.0f} ms after its key, cut before a sound")
            continue
        heard.append(sound - keys[k])
        print(line + f"started {1000 * (found[started][0] - keys[k]):.0f} ms, sounded {1000 * heard[-1]:.0f} ms after its key")
    spacing = statistics.median(b - a for a, b in zip(keys, keys[1:])) if count > 1 else 0
    median = f"{1000 * statistics.median(heard):.0f} ms" if heard else "-"
    print(f"pace {1000 * pace:.0f} ms (keys {1000 * spacing:.0f} ms apart): {len(heard)} of {count} heard, "
          f"key to first sound {median} median")
    return 0


sys.exit(main())
