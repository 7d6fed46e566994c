# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether the title bar Qt draws itself on Wayland shows a box's title whole.

Usage: qt_title_bar.py SCREEN.ppm WIDTH

SCREEN is the whole screen as an 8-bit binary PPM; WIDTH the box's width with Qt's frame, which
finds its bar: the topmost row with a run of exactly that many pixels of the bar's colour (the
bar's top corners are rounded, its fourth row runs whole). Qt cuts the title 77 pixels before
the bar's right end, where its buttons begin: a title cut short has its last pixels there, a
whole one ends a few pixels before. Exit status 0 when whole.
"""
import sys
from collections import Counter

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from title_whole import read_ppm  # noqa: E402

CUT_BEFORE_RIGHT = 77
ICON_END = 35


def runs(row, colour):
    start = None
    for x, pixel in enumerate(row + [None]):
        if pixel == colour and start is None:
            start = x
        elif pixel != colour and start is not None:
            yield start, x - start
            start = None


def main():
    _, height, rows = read_ppm(sys.argv[1])
    width = int(sys.argv[2])
    # The bar's colour is Qt's window colour, the commonest in a frame's bars.
    colours = Counter(pixel for row in rows for pixel in row)
    for colour, _ in colours.most_common(4):
        for y, row in enumerate(rows):
            found = [start for start, length in runs(row, colour) if length == width]
            if found:
                return check(rows[y + 1 : y + 24], found[0], width, colour)
    print(f"no title bar {width} pixels wide on the screen")
    return 1


def check(bar, left, width, colour):
    cut = left + width - CUT_BEFORE_RIGHT
    drawn = [x for x in range(left + ICON_END, cut + 1) if any(row[x] != colour for row in bar)]
    if not drawn:
        print("no title drawn in the bar")
        return 1
    end = drawn[-1]
    if end >= cut - 1:
        print(f"not whole: the title runs to the cut, {width - (end - left)} px before the bar's end")
        return 1
    print(f"whole: the title ends {cut - end} px before the cut")
    return 0


sys.exit(main())
