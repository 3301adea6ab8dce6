#!/usr/bin/python3
# The site around the games, for every game that the build has: the index with each game and its
# icon, each page's heading, description, favicon, folded Spielregeln and way back to the index,
# its manifest and icons as an installing browser takes them, what the browser may keep for how
# long, and the service worker that lets it start with no network and that a new build replaces.
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import urllib.parse
import urllib.request

import axe
import browser
import pixels
import webtest
from browser import wait_until

WAITING_WORKER = "navigator.serviceWorker.ready.then(() => arguments[arguments.length - 1]())"
NAME_BY_CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                               "name_by_content.py")
FOREVER, REVALIDATE = "public, max-age=31536000, immutable", "no-cache"


class SiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site_folder = webtest.SITE
        cls.games = webtest.games(cls.site_folder)
        cls._browser = browser.Browser()
        cls._browser.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls._browser.__exit__(None, None, None)

    def open(self, site, path):
        self._browser.driver.get(site.url(path))
        return browser.GamePage(self._browser)

    def fetch_picture(self, page, url):
        """The PNG at the address, decoded, as the page fetches it."""
        data = page.driver.execute_async_script(
            "fetch(arguments[0]).then(r => r.arrayBuffer()).then(b => arguments[1]("
            "Array.from(new Uint8Array(b))))", url)
        return pixels.decode_png(bytes(data))

    # The index names every game with a link to its page and its icon, and axe finds nothing.
    def test_the_index_shows_every_game_with_its_icon(self):
        with browser.Site(self.site_folder) as site:
            page = self.open(site, "")
            links = page.js("Array.from(document.querySelectorAll('main a'), a => [a.getAttribute"
                            "('href'), a.textContent.trim(), a.querySelector('img')?.naturalWidth])")
            self.assertEqual([link[0] for link in links], [f"{game}/" for game in self.games])
            for href, title, icon_width in links:
                with self.subTest(game=href):
                    self.assertTrue(title)
                    self.assertGreater(icon_width or 0, 0, "the icon does not load")
            self.assertEqual(axe.violations(page), [])

    # Each page: its heading is its title, a description for search engines, its favicon, its
    # Spielregeln folded until opened, and a link back to the index; the page is installable
    # with a manifest whose icons are the sprite's pixels enlarged, nothing smoothed.
    def test_each_page_has_its_heading_rules_way_back_and_an_installable_manifest(self):
        sprites = None
        with browser.Site(self.site_folder) as site:
            for game in self.games:
                with self.subTest(game=game):
                    page = self._browser.open_game(site.url(f"{game}/"))
                    title = page.js("document.title")
                    self.assertEqual(page.by_id("heading").text, title)
                    description = page.js("document.querySelector('meta[name=description]')"
                                          ".content")
                    self.assertTrue(description.startswith(title + ", "), description)
                    self.assertEqual(page.js("document.documentElement.lang"), "de")
                    self.assertEqual(page.js("document.documentElement.translate"), False)
                    # Laid out once the page has loaded: left to their content-visibility, the
                    # browser would look at every frame of a race whether they came near.
                    wait_until(lambda: page.js("getComputedStyle(document.getElementById("
                                               "'rules')).contentVisibility") == "visible",
                               "the rules to be laid out once the page has loaded")
                    rules = page.driver.find_element(browser.By.CSS_SELECTOR, "#rules details")
                    self.assertFalse(rules.get_attribute("open"), "the rules are not folded")
                    summary = rules.find_element(browser.By.TAG_NAME, "summary")
                    self.assertEqual(summary.text, "Spielregeln")
                    page.click_element(summary)
                    wait_until(lambda: rules.get_attribute("open"), "the rules to open")
                    self.assertGreater(len(rules.text), 200, "the rules say hardly anything")
                    favicon = page.js("document.querySelector('link[rel=icon]').href")
                    self.assertTrue(page.driver.execute_async_script(
                        "fetch(arguments[0]).then(r => arguments[1](r.ok &&"
                        " r.headers.get('content-type').startsWith('image/svg+xml')))",
                        favicon), f"the favicon {favicon} does not load as SVG")

                    page.driver.execute_async_script(WAITING_WORKER)
                    self.assertEqual(self._browser.cdp("Page.getInstallabilityErrors"),
                                     {"installabilityErrors": []})
                    manifest = self._browser.cdp("Page.getAppManifest")
                    self.assertEqual(manifest["errors"], [])
                    data = page.driver.execute_async_script(
                        "fetch(arguments[0]).then(r => r.json()).then(arguments[1])",
                        manifest["url"])
                    self.assertEqual((data["name"], data["lang"], data["display"],
                                      data["orientation"]),
                                     (title, "de", "standalone", "landscape"))
                    if sprites is None:
                        sprites = webtest.sprites()
                    sprite_colours = set().union(*(s.colours() for s in sprites.values()))
                    for icon in data["icons"]:
                        if icon["type"] != "image/png":
                            continue
                        size = int(icon["sizes"].split("x")[0])
                        picture = self.fetch_picture(page, site.url(f"{game}/{icon['src']}"))
                        self.assertEqual((picture.width, picture.height), (size, size))
                        # Transparent pixels read as black, which every sprite has.
                        self.assertLessEqual(picture.colours(), sprite_colours,
                                             f"{icon['src']} has colours of no sprite")
                        # Squares of a few colours: compressed, well under a byte a pixel, where
                        # its pixels stored as they are would take four.
                        stored = os.path.getsize(os.path.join(self.site_folder, game, icon["src"]))
                        self.assertLess(stored, size * size // 8, f"{icon['src']} is not compressed")

                    page.click_element(page.by_id("back"))
                    wait_until(lambda: page.js("location.pathname") == "/", "the index")

    # Every file that a page loads, its WebAssembly and font among them, and every icon of its
    # manifest is kept by the browser for a year; the page, the manifest and the service worker
    # are asked about again at each load, so that a new build shows at once. The WebAssembly is
    # fetched once: the program takes the file that the page preloads.
    def test_what_a_page_loads_is_kept_for_a_year_and_the_page_is_asked_about_again(self):
        with browser.Site(self.site_folder) as site:
            checked = {}
            for game in self.games:
                with self.subTest(game=game):
                    page = self._browser.open_game(site.url(f"{game}/"))
                    page.driver.execute_async_script(WAITING_WORKER)
                    loaded = page.js("performance.getEntriesByType('resource')"
                                     ".map(e => e.name).filter(n => n.startsWith(location.origin))")
                    wasm = [url for url in loaded
                            if urllib.parse.urlsplit(url).path.endswith(".wasm")]
                    self.assertEqual(len(wasm), 1, loaded)
                    manifest = page.js("document.querySelector('link[rel=manifest]').href")
                    icons = page.driver.execute_async_script(
                        "fetch(arguments[0]).then(r => r.json()).then(m => arguments[1]("
                        "m.icons.map(i => new URL(i.src, arguments[0]).href)))", manifest)
                    for url in loaded + icons:
                        checked[url] = FOREVER
                    for url in (site.url(f"{game}/"), manifest,
                                site.url(f"{game}/service_worker.js")):
                        checked[url] = REVALIDATE
            page = self.open(site, "")
            checked[site.url("")] = REVALIDATE
            for url in page.js("[...document.querySelectorAll('link[rel=stylesheet], img')]"
                               ".map(e => e.href || e.src)"):
                checked[url] = FOREVER
            self.assertGreater(list(checked.values()).count(FOREVER), 10, checked)
            for url, cache in checked.items():
                with self.subTest(url=url):
                    with urllib.request.urlopen(url) as answer:
                        self.assertEqual((answer.status, answer.headers["Cache-Control"]),
                                         (200, cache))

    # Visited once, a game starts again with no network: the server is gone, and the page, its
    # program and its font come from the worker's cache. A new build then replaces the kept
    # files: its worker keeps the new ones under a new name and drops the old.
    def test_a_visited_game_starts_offline_and_a_new_build_replaces_its_files(self):
        game = self.games[0]
        with tempfile.TemporaryDirectory(prefix="web-site-") as folder:
            copy, parts = os.path.join(folder, "site"), os.path.join(folder, "parts")
            shutil.copytree(self.site_folder, copy)
            shutil.copytree(webtest.PARTS, parts)
            with browser.Site(copy) as site:
                url = site.url(f"{game}/")
                page = self._browser.open_game(url)
                page.driver.execute_async_script(WAITING_WORKER)
                first = page.driver.execute_async_script(
                    "caches.keys().then(arguments[0])")
                self.assertEqual(len([n for n in first if n.startswith(game + "-")]), 1, first)
                style = page.js("document.querySelector('link[rel=stylesheet]').href")

                # A new build, served where the old one was: the style sheet is new, and so are
                # its name and the worker's cache name.
                part = re.sub(r"-[0-9a-f]{16}(\.css)$", r"\1", style.removeprefix(site.url()))
                with open(os.path.join(parts, part), "a", encoding="utf-8") as css:
                    css.write("\n/* neu gebaut */\n")
                subprocess.run(["/usr/bin/python3", NAME_BY_CONTENT, parts, copy], check=True)
                page = self._browser.open_game(url)
                wait_until(lambda: page.driver.execute_async_script(
                    "caches.keys().then(arguments[0])") not in ([], first),
                           "the new build's cache")
                kept = wait_until(lambda: (lambda names: len(names) == 1 and names)(
                    [n for n in page.driver.execute_async_script(
                        "caches.keys().then(arguments[0])") if n.startswith(game + "-")]),
                                  "the old cache to be dropped")
                self.assertNotEqual(kept, first)
                # The load that found the new build was served by the old worker; the next one
                # is the new build's.
                page = self._browser.open_game(url)
                new_style = page.js("document.querySelector('link[rel=stylesheet]').href")
                self.assertNotEqual(new_style, style)
                css = page.driver.execute_async_script(
                    "caches.open(arguments[0]).then(c => c.match(arguments[1]))"
                    ".then(r => r.text()).then(arguments[2])", kept[0], new_style)
                self.assertIn("neu gebaut", css)
            # The server has gone.
            page = self._browser.open_game(url)
            page.wait_for("formFace.frames > 0 || formFace.firstFrameAt !== undefined",
                          "the first frame with no network")
            self.assertTrue(page.js("document.fonts.check('11px \"Liberation Sans\"')"))


if __name__ == "__main__":
    webtest.main()
