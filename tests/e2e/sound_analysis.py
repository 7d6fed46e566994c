#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what the graph sounded like, from a recording of the sound server's output.

Usage: sound_analysis.py RECORDING EVENTS
RECORDING is raw 16-bit little-endian stereo at 48000 frames a second; EVENTS has one line per key,
"WHAT FRAME", the frame of the recording at which the key went in, and a last line "end FRAME".
WHAT is rising or flat (H on such a curve), back (H on a flat curve once the server is back),
home_key or end_key (those keys), cut (H) then cut_by_end (End half a second into the curve), and
cut_for_KEY (H) then cut_by_KEY for KEY Escape and space, cursor_cut (Home) then cut_by_cursor (End
during Home's tone). Each kind is checked when it is there.
Prints each key's delay to its first sound, and exits with 1 when the sound is not what the keys
ask for.
"""
import struct
import sys

RATE = 48000
LOUD = 300  # of 32767: well above silence, well below the tone's 0.3 of full scale


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    frames = len(data) // 4
    samples = struct.unpack(f"<{frames * 2}h", data[: frames * 4])
    return samples[0::2], samples[1::2]


def read_events(path):
    """The keys of an EVENTS file, in order, as (WHAT, FRAME)."""
    with open(path) as f:
        return [(what, int(frame)) for what, frame in (line.split() for line in f if line.strip())]


def loud_span(left, right, start, end):
    """The first and the last loud frame in [start, end), or None."""
    first = next((k for k in range(start, end) if abs(left[k]) + abs(right[k]) > LOUD), None)
    if first is None:
        return None
    last = next(k for k in range(end - 1, first - 1, -1) if abs(left[k]) + abs(right[k]) > LOUD)
    return first, last


def pitch(left, right, start, end):
    """The frequency of [start, end) from its zero crossings."""
    mono = [left[k] + right[k] for k in range(start, end)]
    crossings = sum(1 for a, b in zip(mono, mono[1:]) if (a < 0) != (b < 0))
    return crossings / 2 / ((end - start) / RATE)


def onset(left, right, start, end, hertz):
    """The first frame in [start, end) from which the sound keeps to the pitch hertz: where three
    half waves in a row begin that are each within a fifth of its half wave, or None."""
    mono = [left[k] + right[k] for k in range(start, end)]
    crossings = [k for k in range(1, len(mono)) if (mono[k - 1] < 0) != (mono[k] < 0)]
    half = RATE / 2 / hertz
    for i in range(len(crossings) - 3):
        if all(abs(crossings[i + j + 1] - crossings[i + j] - half) < 0.2 * half for j in range(3)):
            return start + crossings[i]
    return None


def energy(channel, start, end):
    return sum(x * x for x in channel[start:end]) / max(1, end - start)


class Checks:
    def __init__(self):
        self.failed = []

    def expect(self, holds, what):
        print(("ok: " if holds else "FAILED: ") + what)
        if not holds:
            self.failed.append(what)


def curve(left, right, key, end, checks, what):
    """The curve's tone after the key: its delay, length, pitches and ears."""
    span = loud_span(left, right, key, end)
    checks.expect(span is not None, f"{what}: H sounds")
    if span is None:
        return None
    first, last = span
    seconds = (last - first) / RATE
    checks.expect(2.0 <= seconds <= 4.0, f"{what}: the curve lasts {seconds:.2f} s, 2 to 4 s")
    windows = 8
    width = (last - first) // windows
    pitches, ears = [], []
    for w in range(windows):
        a = first + w * width + width // 10
        b = first + (w + 1) * width - width // 10
        pitches.append(pitch(left, right, a, b))
        ears.append((energy(left, a, b), energy(right, a, b)))
    print(f"{what}: pitches " + " ".join(f"{p:.0f}" for p in pitches) + " Hz")
    (l0, r0), (l1, r1) = ears[0], ears[-1]
    checks.expect(l0 > 4 * r0, f"{what}: the start is in the left ear ({l0:.0f} against {r0:.0f})")
    checks.expect(r1 > 4 * l1, f"{what}: the end is in the right ear ({r1:.0f} against {l1:.0f})")
    return (first - key) / RATE * 1000, pitches


def short_tone(left, right, key, end, checks, what, cut=False):
    """A cursor key's tone: its delay and its pitch, taken over its last 0.1 s, after whatever
    of a tone it cut short was still on its way."""
    span = loud_span(left, right, key, end)
    checks.expect(span is not None, f"{what}: the key sounds")
    if span is None:
        return None, None
    first, last = span
    hertz = pitch(left, right, max(first, last - RATE // 10), last)
    print(f"{what}: {hertz:.0f} Hz")
    if cut:
        # What sounds from the key on is the cut tone until the program has taken the key, which
        # on a loaded machine can be a tenth of a second or more, then the key's own tone: that
        # one starts where the sound keeps to the key's pitch. Left uncut, the curve would go on
        # for two and a half seconds.
        own = onset(left, right, first, last, hertz)
        own = first if own is None else own
        waited = (own - first) / RATE
        checks.expect(waited <= 1.0, f"{what}: the cut tone stops {waited:.3f} s after the key, within 1 s")
        first = own
    # Whole: a cursor key's tone lasts 0.15 s.
    seconds = (last - first) / RATE
    checks.expect(0.13 <= seconds <= 0.25, f"{what}: its sound lasts {seconds:.3f} s, 0.13 to 0.25 s")
    return (first - key) / RATE * 1000, hertz


def main():
    left, right = read(sys.argv[1])
    events = read_events(sys.argv[2])
    at = dict(events)
    after = {what: events[i + 1][1] for i, (what, _) in enumerate(events[:-1])}
    checks = Checks()
    delays = {"H": [], "cursor key": [], "a key in a tone": []}

    if "rising" in at:
        rising = curve(left, right, at["rising"], after["rising"], checks, "rising curve")
        if rising:
            delays["H"].append(rising[0])
            pitches = rising[1]
            checks.expect(all(b > a for a, b in zip(pitches, pitches[1:])), "rising curve: every step higher")
            checks.expect(pitches[-1] > 3 * pitches[0], "rising curve: the end far above the start")
    for what in ("flat", "back"):
        if what in at:
            flat = curve(left, right, at[what], after[what], checks, f"{what} curve")
            if flat:
                delays["H"].append(flat[0])
                # One stretch may read off where the server ran late on a loaded machine and the
                # sound broke for a moment; a curve whose pitch moves moves in more than one.
                pitches = sorted(flat[1])[1:-1]
                checks.expect(max(pitches) < 1.03 * min(pitches), f"{what} curve: the pitch holds")

    if "home_key" in at:
        home_delay, home = short_tone(left, right, at["home_key"], after["home_key"], checks, "Home")
        end_delay, end = short_tone(left, right, at["end_key"], after["end_key"], checks, "End")
        if home and end:
            delays["cursor key"] += [home_delay, end_delay]
            checks.expect(end > 2 * home, "End sounds higher than Home")

    if "cut" in at:
        # The curve cut by End: it falls silent at once and End's own tone follows.
        span = loud_span(left, right, at["cut"], at["cut_by_end"])
        checks.expect(span is not None, "cut: H sounds")
        cut_delay, cut_end = short_tone(left, right, at["cut_by_end"], after["cut_by_end"], checks,
                                        "End in the curve", cut=True)
        if span and cut_end:
            delays["H"].append((span[0] - at["cut"]) / RATE * 1000)
            delays["a key in a tone"].append(cut_delay)
            checks.expect(cut_end > 900, "End in the curve: its own tone, at the top")

    if "cut_by_cursor" in at:
        # End during Home's tone: End's follows at once, whole. On a slow machine End can go in
        # before Home's tone is heard, which it then replaces.
        span = loud_span(left, right, at["cursor_cut"], at["cut_by_cursor"])
        end_delay, end = short_tone(left, right, at["cut_by_cursor"], after["cut_by_cursor"], checks,
                                    "End in Home's tone", cut=True)
        if end:
            checks.expect(end > 900, "End in Home's tone: its own tone, at the top")
        if span is None:
            print("End in Home's tone: End went in before Home's tone was heard")
        elif end:
            delays["cursor key"].append((span[0] - at["cursor_cut"]) / RATE * 1000)
            delays["a key in a tone"].append(end_delay)

    # The curve cut by a key of no job on the picture: silent within a second, and nothing after.
    for key in ("Escape", "space"):
        if f"cut_by_{key}" in at:
            h, cut = at[f"cut_for_{key}"], at[f"cut_by_{key}"]
            span = loud_span(left, right, h, cut)
            checks.expect(span is not None, f"cut by {key}: H sounds")
            if span:
                delays["H"].append((span[0] - h) / RATE * 1000)
            after_key = loud_span(left, right, cut, after[f"cut_by_{key}"])
            waited = 0.0 if after_key is None else (after_key[1] - cut) / RATE
            checks.expect(waited <= 1.0, f"{key} in the curve: silent {waited:.3f} s after the key, within 1 s")

    for what, values in delays.items():
        if values:
            print(f"{what} to its first sound: " + ", ".join(f"{v:.0f}" for v in values) + " ms")
    if checks.failed:
        print(f"{len(checks.failed)} of the sound's checks failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
