#!/usr/bin/python3
"""The site as the build writes it: every file that a page takes named by its content, so that the
web server may let browsers keep it for a year, and named anew with every change, in every file
that names it, with nothing of the build before left; every page, script, style sheet and
WebAssembly beside its brotli and gzip, which unpack to the file itself; the pages' font with
every character that a program can show, under a name of its own as the original's licence asks
of a modified version, beside its source and licence.

    /usr/bin/python3 tst_site.py SITE PARTS

PARTS is the site's files under the names the build gave them, from which it writes SITE."""
import gzip
import hashlib
import html.parser
import json
import os
import posixpath
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from subset_font import CHARACTERS as SHOWN  # noqa: E402

NAME_BY_CONTENT = os.path.join(HERE, "..", "name_by_content.py")
SITE = None
PARTS = None
# NAME-HASH.EXT, as the web server's configuration knows a file that never changes.
NAMED = re.compile(r"^(.*)-([0-9a-f]{16})(\.[a-z0-9]+)$")


def files_of(folder):
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            with open(path, "rb") as file:
                found[os.path.relpath(path, folder)] = file.read()
    return found


def pages(site):
    return sorted(path for path in files_of(site) if path.endswith(".html"))


class Addresses(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attributes):
        self.found += [value for key, value in attributes if key in ("src", "href")]


def named_by(site, path):
    """The files of the site that a page, style sheet or manifest names, as the browser reads
    them."""
    if not path.endswith((".html", ".css", ".webmanifest")):
        return []
    with open(os.path.join(site, path), encoding="utf-8") as file:
        text = file.read()
    if path.endswith(".html"):
        parser = Addresses()
        parser.feed(text)
        addresses = parser.found
    elif path.endswith(".css"):
        addresses = re.findall(r'url\("([^"]*)"\)', text)
    else:
        addresses = [icon["src"] for icon in json.loads(text).get("icons", [])]
    folder = posixpath.dirname(path)
    return [posixpath.normpath(posixpath.join(folder, address)) for address in addresses
            if not re.match(r"^[a-z]+:|.*/$", address)]


def taken_by(site, page):
    """Every file that the page takes, and those that they take in turn."""
    taken, todo = [], named_by(site, page)
    while todo:
        path = todo.pop(0)
        if path not in taken:
            taken.append(path)
            todo += named_by(site, path)
    return taken


class SiteFontTest(unittest.TestCase):
    def setUp(self):
        font = [path for path in taken_by(SITE, pages(SITE)[0]) if path.endswith(".woff2")]
        self.assertEqual(len(font), 1, font)
        self.common = os.path.join(SITE, os.path.dirname(font[0]))
        self.font = TTFont(os.path.join(SITE, font[0]))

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


class NamedByContentTest(unittest.TestCase):
    # What a page takes is named by its content as it is served, the names inside it included;
    # the pages and manifests keep their names. No file is there under its plain name too.
    def test_every_file_a_page_takes_is_named_by_its_content(self):
        site = files_of(SITE)
        checked = set()
        for page in pages(SITE):
            for path in taken_by(SITE, page):
                with self.subTest(page=page, file=path):
                    self.assertIn(path, site)
                    named = NAMED.match(path)
                    if path.endswith((".html", ".webmanifest")):
                        self.assertIsNone(named)
                        continue
                    self.assertIsNotNone(named, "not named by its content")
                    self.assertEqual(named.group(2),
                                     hashlib.sha256(site[path]).hexdigest()[:16])
                    self.assertNotIn(named.group(1) + named.group(3), site)
                    checked.add(path)
        self.assertGreater(len(checked), 10)


class RebuildTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.parts = os.path.join(self.work.name, "parts")
        self.site = os.path.join(self.work.name, "site")
        shutil.copytree(PARTS, self.parts)
        shutil.copytree(SITE, self.site)
        self.game = sorted(name for name in os.listdir(self.parts)
                           if os.path.isfile(os.path.join(self.parts, name, "index.html")))[0]

    def tearDown(self):
        self.work.cleanup()

    def build(self, site=None):
        subprocess.run(["/usr/bin/python3", NAME_BY_CONTENT, self.parts, site or self.site],
                       check=True)
        return files_of(site or self.site)

    @staticmethod
    def names(site):
        """Each named file of the site by the name its part has."""
        return {NAMED.sub(r"\1\3", path): path for path in site if NAMED.match(path)}

    # Built again from the same parts, the site is the build's own, and no file is written anew:
    # nothing is compressed again.
    def test_the_same_parts_give_the_same_site_and_write_nothing(self):
        written = {path: os.stat(os.path.join(self.site, path)).st_mtime_ns
                   for path in files_of(self.site)}
        self.assertEqual(self.build(), files_of(SITE))
        self.assertEqual({path: os.stat(os.path.join(self.site, path)).st_mtime_ns
                          for path in files_of(self.site)}, written)

    # A changed file gets a new name, and so does every file that names it, the style sheet
    # that names the font; the others keep theirs. The worker of each page that takes it keeps
    # the new files under a new cache. The site then holds what a build from nothing holds: no
    # file of the build before, nor its old name anywhere.
    def test_a_changed_file_and_each_file_that_names_it_get_new_names(self):
        css = [path for path in self.names(files_of(self.site)) if path.endswith(".css")]
        font = [path for path in self.names(files_of(self.site)) if path.endswith(".woff2")]
        self.assertEqual((len(css), len(font)), (1, 1))
        wasm = [path for path in self.names(files_of(self.site))
                if path.startswith(self.game + "/") and path.endswith(".wasm")]
        self.assertEqual(len(wasm), 1, wasm)
        wasm = wasm[0]
        for changed, renamed in [
            (css[0], {css[0]}),
            (font[0], {font[0], css[0]}),
            (wasm, {wasm}),
        ]:
            with self.subTest(changed=changed):
                before = files_of(self.site)
                takes = {posixpath.dirname(page): self.names(before)[changed] in
                         taken_by(self.site, page) for page in pages(self.site)}
                with open(os.path.join(self.parts, changed), "ab") as file:
                    file.write(b"\n")
                after = self.build()
                old, new = self.names(before), self.names(after)
                self.assertEqual(set(new), set(old))
                self.assertEqual({part for part in old if old[part] != new[part]}, renamed)
                for folder, taken in takes.items():
                    if folder:
                        worker = f"{folder}/service_worker.js"
                        self.assertEqual(before[worker] != after[worker], taken, worker)
                self.assertIn(True, takes.values())
                fresh = os.path.join(self.work.name, "fresh")
                shutil.rmtree(fresh, ignore_errors=True)
                self.assertEqual(after, self.build(fresh))
                gone = [os.path.basename(old[part]).encode() for part in renamed]
                self.assertEqual([(path, name) for path, content in after.items()
                                  for name in gone if name in content], [])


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
    PARTS = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
