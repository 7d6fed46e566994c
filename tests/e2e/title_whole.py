# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether a window manager drew a title whole.

Usage: title_whole.py REFERENCE.ppm SHOWN.ppm [near]

Both are binary PPM pictures of a title bar, in the same window manager and theme and both while
their window has the focus. REFERENCE is the title bar of a window much wider than its title, so
that the title is surely drawn whole there, centred between the icon and the buttons. The title's
drawn pixels are cut out of its middle and looked for in SHOWN: found, the title is whole there
too; a title cut short ("Пере…нение") draws other pixels and is not found. Exit status 0 when found.

With "near", the title may be drawn a fraction of a pixel elsewhere, as at a fractional scale, where
its letters fall on the pixels differently: there it is whole when the shown bar's drawn columns,
its edges left out, span as wide as the reference's title, within two pixels. A title cut short,
a letter or more missing or an ellipsis in their place, spans less.
"""
import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos : pos + 3 * width * height]
    rows = [
        [pixels[3 * (y * width + x) : 3 * (y * width + x) + 3] for x in range(width)]
        for y in range(height)
    ]
    return width, height, rows


def title_columns(width, rows):
    """The first and last column of the title in the middle of a wide title bar: columns where
    a pixel differs from its row's background, which is the row's most common pixel (the bar's
    gradient runs from top to bottom, so each row has one background)."""
    background = [Counter(row).most_common(1)[0][0] for row in rows]
    # The icon stands at the left end and the buttons at the right: only the middle is the title's.
    middle = range(width // 4, width - width // 4)
    drawn = [x for x in middle if any(row[x] != background[y] for y, row in enumerate(rows))]
    if not drawn:
        sys.exit("no title drawn in the middle of the reference title bar")
    first, last = drawn[0], drawn[-1]
    if first == middle[0] or last == middle[-1]:
        sys.exit("the reference title reaches the edge of the middle: the reference is too narrow")
    return first, last


def near(span, width, rows):
    # The bar's edges, where a fractional scale mixes in what lies next to it, are left out.
    rows = rows[2:-2]
    background = [Counter(row).most_common(1)[0][0] for row in rows]
    inside = range(4, width - 4)
    drawn = [x for x in inside if any(row[x] != background[y] for y, row in enumerate(rows))]
    shown = drawn[-1] - drawn[0] + 1 if drawn else 0
    if abs(shown - span) <= 2:
        print(f"whole: {shown} px of title for {span} px")
        return 0
    print(f"not whole: {shown} px of title drawn for {span} px")
    return 1


def main():
    ref_width, ref_height, ref_rows = read_ppm(sys.argv[1])
    width, height, rows = read_ppm(sys.argv[2])
    first, last = title_columns(ref_width, ref_rows)
    template = [row[first : last + 1] for row in ref_rows]
    span = last - first + 1
    if len(sys.argv) > 3 and sys.argv[3] == "near":
        return near(span, width, rows)
    for dy in range(0, height - ref_height + 1):
        for x in range(0, width - span + 1):
            if all(rows[dy + y][x : x + span] == template[y] for y in range(ref_height)):
                print(f"whole: {span} px of title at column {x}")
                return 0
    print(f"not whole: the {span} px of the title are not in the shown title bar")
    return 1


if __name__ == "__main__":
    sys.exit(main())
