# What every browser test shares: the site, its parts and the sources named on the command line,
# one browser for a test class, and a fresh page of a program for every test.
"""    PYTHONPATH=runtime/web/tests /usr/bin/python3 FOLDER/tests/web/tst_web_NAME.py \
        --site build-web/site --parts build-web/site_parts --sources . [unittest options]"""

import argparse
import os
import sys
import unittest

import browser
import pixels

SITE = None
PARTS = None
SOURCES = None


def main():
    global SITE, PARTS, SOURCES
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--site", required=True, help="a built site folder")
    parser.add_argument("--parts", required=True,
                        help="the site's files under the names the build gave them")
    parser.add_argument("--sources", required=True, help="the top folder of the sources")
    known, rest = parser.parse_known_args()
    SITE = os.path.abspath(known.site)
    PARTS = os.path.abspath(known.parts)
    SOURCES = os.path.abspath(known.sources)
    browser.end_everything_when_terminated()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


# The game's WebAssembly is compiled only once the test lets it: until then the page shows its
# opening alone.
_HOLD_PROGRAM = """
const compile = WebAssembly.compileStreaming.bind(WebAssembly);
let letRun;
const mayRun = new Promise((resolve) => { letRun = resolve; });
window.__letTheGameRun = letRun;
WebAssembly.compileStreaming = (source) => mayRun.then(() => compile(source));
"""


def games(site):
    """The games of the site: each folder with a page."""
    return sorted(name for name in os.listdir(site)
                  if os.path.isfile(os.path.join(site, name, "index.html")))


def sprites():
    """The pictures that the sprites must be, "car1" to "car4" and "flag": the reference pictures
    that the sprites' own tests hold them to."""
    folder = os.path.join(SOURCES, "sprites", "tests", "references")
    pictures = {}
    for name in ("car1", "car2", "car3", "car4", "flag"):
        with open(os.path.join(folder, name + ".png"), "rb") as png:
            pictures[name] = pixels.decode_png(png.read())
    return pictures


class GameTest(unittest.TestCase):
    """One site and one browser at the device pixel ratio of the class; each test opens the game
    afresh, so every test starts from a newly loaded program."""

    GAME = None  # the program's folder in the site, "NAME/"
    DEVICE_PIXEL_RATIO = 1
    BROWSER = browser.Browser  # or firefox.Firefox

    @classmethod
    def setUpClass(cls):
        cls._site = browser.Site(SITE)
        cls._site.__enter__()
        cls._browser = cls.BROWSER(device_pixel_ratio=cls.DEVICE_PIXEL_RATIO)
        try:
            cls._browser.__enter__()
        except BaseException:
            cls._site.__exit__(None, None, None)
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            cls._browser.__exit__(None, None, None)
        finally:
            cls._site.__exit__(None, None, None)

    def open(self, game=None, browser_=None, viewport=None):
        return (browser_ or self._browser).open_game(self._site.url(game or self.GAME), viewport)

    def open_with(self, game, script):
        """The game's page loading, the script run before any of its own."""
        added = self._browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        try:
            page = self._browser.PAGE(self._browser)
            page.go(self._site.url(game))
        finally:
            self._browser.cdp("Page.removeScriptToEvaluateOnNewDocument",
                              {"identifier": added["identifier"]})
        return page

    def open_held(self, game=None):
        """The game's page showing its opening, the window as the game starts, while its program
        is held back until let_run()."""
        page = self.open_with(game or self.GAME, _HOLD_PROGRAM)
        page.wait_for("formFace.firstFrameAt !== undefined", "the page's opening")
        self.assertFalse(page.js("formFace.running"), "the game ran though it was held back")
        return page

    def let_run(self, page):
        page.run("window.__letTheGameRun()")
        page.wait_for("formFace.ready", "the game to run after its opening")

    def other_browser(self, device_pixel_ratio):
        """A second browser for one test, at another device pixel ratio; use it with `with`."""
        return browser.Browser(device_pixel_ratio=device_pixel_ratio)

    # Assertions that name what differs.

    def assertPicture(self, shown, expected, what):
        differences = shown.differences(expected)
        if differences:
            self.fail(f"{what} is not drawn pixel-exact: " + "; ".join(differences))

    def assertRectInClient(self, page, name, expected):
        shown = page.rect_in_client(name)
        self.assertEqual(tuple(shown), tuple(expected),
                         f"{name} stands at {shown} CSS px in #client, not at {expected} "
                         "(x, y, width, height), where the desktop shows it")
