#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads what speech-dispatcher played from its log (LogLevel 5), in the order it happened.

Usage: speech_log.py LOG events          prints, one line each, "SECONDS<tab>WHAT<tab>TEXT": WHAT is
                                         queued (a message came), started (its sound began), ended
                                         (it was played to its end) or cut (a client stopped the
                                         speech); SECONDS on the wall clock
       speech_log.py LOG heard [--after N] TEXT...
                                         checks that the TEXTs, one a key, were heard in turn: each
                                         started before the speech was next stopped or sent
                                         anything (most of them and the last, on a busy machine),
                                         and nothing else started among them; with --after, among
                                         the events after the first N only
The texts are the messages' words, without their SSML marks.
"""
import re
import sys
import time

LINE = re.compile(r"^\[(\w+ \w+ +\d+ [\d:]+ \d+) : (\d+)\] speechd: +(.*)$")
TAG = re.compile(r"<[^>]*>")


def words(text):
    return " ".join(TAG.sub("", text).split())


def events(path):
    """(seconds, what, text) in the log's order."""
    found = []
    module_text = ""
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            match = LINE.match(line.rstrip("\n"))
            if not match:
                continue
            seconds = time.mktime(time.strptime(match[1], "%a %b %d %H:%M:%S %Y")) + int(match[2]) / 1e6
            said = match[3]
            if said.startswith("Queueing message |"):
                found.append((seconds, "queued", words(said[len("Queueing message |"):].rsplit("|", 1)[0])))
            elif said.startswith("Incoming text: |"):
                # What goes to the synthesizer next; its begin and end follow.
                module_text = words(said[len("Incoming text: |"):].rsplit("|", 1)[0])
            elif said == "got begin":
                found.append((seconds, "started", module_text))
            elif said == "got end":
                found.append((seconds, "ended", module_text))
            elif re.match(r"(Cancel|Stop) received from fd", said):
                found.append((seconds, "cut", ""))
    return found


def heard(found, texts):
    """The faults in how the texts, one a key, were heard, as explained lines; none when all is well.

    Each text should start before the next key's first trace in speech. A busy machine can make
    the screen reader late for a key now and then, or fold two keys into one, so most of them, and
    the last, must be heard; nothing else may start among them: words spoken on every key (the
    picture's name, say) are what keeps the readouts from being heard at a learner's pace."""
    # From the first of them sent: the first key itself may be one the screen reader took late.
    queued = [i for i, (_, what, text) in enumerate(found) if what == "queued" and text in texts]
    if not queued:
        return [f"never sent: {text}" for text in texts]
    start = queued[0]
    missed = []
    at = start
    for k, text in enumerate(texts):
        came = next((i for i in range(at, len(found)) if found[i][1:] == ("queued", text)), None)
        if came is None:
            missed.append(f"never sent: {text}")
            continue
        # The next key's first trace in speech: Orca stops the speech as it takes a key, and sends
        # that key's words after.
        following = next((i for i in range(came + 1, len(found)) if found[i][1] in ("queued", "cut")),
                         len(found)) if k + 1 < len(texts) else len(found)
        if not any(found[i][1:] == ("started", text) for i in range(came + 1, following)):
            missed.append(f"not started before the next key: {text}")
        at = came + 1
    last = max(i for i in range(start, len(found)) if found[i][1] in ("queued", "started"))
    others = [found[i][2] for i in range(start, last + 1) if found[i][1] == "started" and found[i][2] not in texts]
    faults = [f"started among them: {text}" for text in others]
    if 2 * len(missed) >= len(texts) or any(texts[-1] in line for line in missed):
        faults += missed
    elif missed:
        print(f"heard {len(texts) - len(missed)} of {len(texts)}; " + "; ".join(missed), file=sys.stderr)
    return faults


def main():
    path, what = sys.argv[1:3]
    found = events(path)
    if what == "events":
        for seconds, kind, text in found:
            print(f"{seconds:.6f}", kind, text, sep="\t")
        return 0
    texts = sys.argv[3:]
    if texts[:1] == ["--after"]:
        found = found[int(texts[1]):]
        texts = texts[2:]
    faults = heard(found, texts)
    if not faults:
        return 0
    print("\n".join(faults), file=sys.stderr)
    first = next((s for s, kind, text in found if kind == "queued" and text in texts), None)
    print("what speech-dispatcher did from the first of them:", file=sys.stderr)
    for seconds, kind, text in found:
        if first is not None and seconds >= first:
            print(f"{seconds - first:8.3f} s  {kind:8} {text}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
