#!/usr/bin/python3
"""The site as the build writes it: every page, script, style sheet and WebAssembly beside its
brotli and gzip, which unpack to the file itself; the pages' font with every character that a
program can show, under a name of its own as the original's licence asks of a modified version,
beside its source and licence.

    /usr/bin/python3 tst_site.py SITE"""
import gzip
import os
import subprocess
import sys
import unittest

from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from subset_font import CHARACTERS as SHOWN  # noqa: E402

SITE = None


class SiteFontTest(unittest.TestCase):
    def setUp(self):
        self.common = os.path.join(SITE, "common")
        self.font = TTFont(os.path.join(self.common, "FormSans-Regular.woff2"))

    # A glyph for each character that a program can show, drawn, not the empty .notdef.
    def test_every_character_a_program_shows_has_its_glyph(self):
        self.assertEqual(self.font.flavor, "woff2")
        characters = self.font.getBestCmap()
        missing = [f"U+{c:04X}" for c in SHOWN if c not in characters]
        self.assertEqual(missing, [])
        glyphs = self.font["glyf"]
        blank = [f"U+{c:04X}" for c in SHOWN
                 if c not in (0x20, 0xA0) and glyphs[characters[c]].numberOfContours == 0]
        self.assertEqual(blank, [])

    # The family and its file are named anew, and the original with its licence stays beside.
    def test_the_subset_has_a_name_of_its_own_and_its_source_beside_it(self):
        names = self.font["name"]
        self.assertEqual(names.getDebugName(1), "Form Sans")
        for record in names.names:
            if record.nameID in (1, 3, 4, 6, 16, 17):
                self.assertNotIn("liberation", str(record).lower(), record.nameID)
        for name in ("LiberationSans-Regular.ttf", "LICENSE-Liberation.txt", "GPL-2.txt",
                     "FONT.txt"):
            self.assertTrue(os.path.isfile(os.path.join(self.common, name)), name)
        with open(os.path.join(self.common, "face.css")) as css:
            self.assertIn('url("FormSans-Regular.woff2") format("woff2")', css.read())


class PrecompressedTest(unittest.TestCase):
    # What a browser fetches is there compressed as the web server sends it, and the same bytes.
    def test_every_page_script_style_and_webassembly_has_its_brotli_and_gzip(self):
        checked = 0
        for folder, _, files in os.walk(SITE):
            for name in files:
                if not name.endswith((".html", ".js", ".css", ".wasm")):
                    continue
                path = os.path.join(folder, name)
                with open(path, "rb") as file:
                    content = file.read()
                with self.subTest(path=os.path.relpath(path, SITE)):
                    with open(path + ".gz", "rb") as packed:
                        self.assertEqual(gzip.decompress(packed.read()), content)
                    unpacked = subprocess.run(["brotli", "--decompress", "--stdout", path + ".br"],
                                              capture_output=True, check=True).stdout
                    self.assertEqual(unpacked, content)
                checked += 1
        self.assertGreater(checked, 10)


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
