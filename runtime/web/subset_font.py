#!/usr/bin/python3
"""Writes the pages' font from the stand-in face: subset_font.py SOURCE.ttf OUTPUT.woff2

Only the characters that a program can show (Latin-1 and the marks of German typography), without
hinting instructions, which the browsers do not use at the sizes of the forms, as WOFF2. The
face's licence lets a modified version out only under another name, so the subset is renamed.
The output is the same for the same input: no time stamp of its own."""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Form Sans"
POSTSCRIPT_NAME = "FormSans-Regular"
# Latin-1's printable characters; the dashes, quotation marks, ellipsis, bullet, guillemets and
# euro sign of German text.
CHARACTERS = ([*range(0x20, 0x7F), *range(0xA0, 0x100)] +
              [0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
               0x2039, 0x203A, 0x20AC])
# Family, full, PostScript and unique name, and the typographic family and subfamily, which would
# name the original face.
RENAMED = {1: FAMILY, 3: POSTSCRIPT_NAME, 4: FAMILY + " Regular", 6: POSTSCRIPT_NAME}
DROPPED = {7, 16, 17, 21, 22}
MODIFIED = "Modified: a subset of the original characters, without hinting, renamed."


def main():
    source, output = sys.argv[1:]
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    # A table of the tool that made the original, which the subsetter would only warn about.
    options.drop_tables += ["FFTM"]
    font = TTFont(source, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    names = font["name"]
    names.names = [record for record in names.names if record.nameID not in DROPPED]
    for record in names.names:
        if record.nameID in RENAMED:
            record.string = RENAMED[record.nameID]
        elif record.nameID == 10:
            record.string = MODIFIED
    if not any(record.nameID == 10 for record in names.names):
        names.setName(MODIFIED, 10, 3, 1, 0x409)
    font.flavor = "woff2"
    font.save(output)


if __name__ == "__main__":
    main()
