#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a copy of a TrueType font under another family name, its style kept: a stand-in for a font
# the tests cannot ship, with the same glyphs as the one it is copied from.
# Usage: renamefont.py SOURCE TARGET FAMILY
import sys

from fontTools.ttLib import TTFont

source, target, family = sys.argv[1:4]
font = TTFont(source)
names = font["name"]
style = names.getDebugName(2) or "Regular"
# Family, full name, PostScript name and the typographic family, wherever the font has them.
for record in list(names.names):
    if record.nameID == 1 or record.nameID == 16:
        names.setName(family, record.nameID, record.platformID, record.platEncID, record.langID)
    elif record.nameID == 4:
        names.setName(f"{family} {style}", 4, record.platformID, record.platEncID, record.langID)
    elif record.nameID == 6:
        names.setName(f"{family}-{style}".replace(" ", ""), 6, record.platformID, record.platEncID,
                      record.langID)
font.save(target)
