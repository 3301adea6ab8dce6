#!/usr/bin/python3
# The window that each game's page shows as it loads, before the game's program has arrived and
# run (its opening): the window that main() makes, element for element and pixel for pixel, with
# the same focus, which the C++ half is told of once it runs, and painted so at a new resolution;
# an opening that differs from what the game makes ends the game with its error.
import os
import re
import shutil
import tempfile

import browser
import webtest

# The page with its opening left out: the window is made by main() alone.
NO_OPENING = """
Object.defineProperty(window, "formFace", {configurable: true, set(face) {
    Object.defineProperty(face, "showOpening", {get() { return () => {}; }, set() {}});
    Object.defineProperty(window, "formFace", {value: face, writable: true, configurable: true});
}});
"""

# The window's elements (a button's picture among them, as its image's address), the focus and
# what the window's canvas holds (the drawn controls).
WINDOW = """(() => {
    const client = document.getElementById("client");
    return {html: client.outerHTML, focus: document.activeElement.dataset.name ?? null,
            canvases: Array.from(client.querySelectorAll("canvas"), (canvas) => canvas.toDataURL())};
})()"""


class OpeningTest(webtest.GameTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.games = webtest.games(webtest.SITE)

    # The window held at its opening is the one that main() makes alone, and main() then changes
    # nothing of it.
    def test_the_opening_is_the_window_that_the_game_makes(self):
        for game in self.games:
            with self.subTest(game=game):
                page = self.open_with(game + "/", NO_OPENING)
                page.wait_for("formFace.ready && formFace.firstFrameAt !== undefined",
                              f"{game} started without its opening")
                self.assertEqual(page.js("formFace.opening.length"), 0)
                made = page.js(WINDOW)

                page = self.open_held(game + "/")
                self.assertGreater(page.js("formFace.opening.length"), 0)
                opening = page.js(WINDOW)
                self.assertEqual(opening["html"], made["html"])
                self.assertIsNotNone(made["focus"])
                self.assertEqual(opening["focus"], made["focus"])
                self.assertEqual(opening["canvases"], made["canvases"],
                                 f"{game}'s opening is painted otherwise than the game paints")

                self.let_run(page)
                self.assertEqual(page.js(WINDOW), opening)
                self.assertEqual(page.snapshot()["focused"], made["focus"])
                # The game's own paint of its whole window, over the opening's, changes nothing.
                page.run("formFace.module._form_repaint_window()")
                self.assertEqual(page.js(WINDOW), opening)

    # A new device pixel ratio while the opening is shown paints it anew at once, as the game
    # paints its window then.
    def test_the_opening_is_painted_anew_for_a_new_device_pixel_ratio(self):
        for game in self.games:
            with self.subTest(game=game):
                page = self.open_held(game + "/")
                self.addCleanup(self._browser.cdp, "Emulation.clearDeviceMetricsOverride")
                page.change_device_pixel_ratio(2)
                opening = page.js(WINDOW)
                self.let_run(page)
                page.run("formFace.module._form_repaint_window()")
                self.assertEqual(page.js(WINDOW)["canvases"], opening["canvases"],
                                 f"{game}'s opening at a new ratio is not the game's paint")
                self._browser.cdp("Emulation.clearDeviceMetricsOverride")

    def test_an_opening_that_differs_from_the_game_ends_the_game_with_its_error(self):
        with tempfile.TemporaryDirectory() as work:
            changed = os.path.join(work, "site")
            shutil.copytree(webtest.SITE, changed)
            game = self.games[0]
            page_file = os.path.join(changed, game, "index.html")
            for packed in (".br", ".gz"):
                os.remove(page_file + packed)
            with open(page_file, encoding="utf-8") as file:
                text = file.read()
            # The first rectangle painted one pixel further right.
            text, count = re.subn(r'\["fillRect",(\d+)',
                                  lambda match: f'["fillRect",{int(match.group(1)) + 1}', text,
                                  count=1)
            self.assertEqual(count, 1)
            with open(page_file, "w", encoding="utf-8") as file:
                file.write(text)
            with browser.Site(changed) as site, browser.Browser() as chromium:
                page = browser.GamePage(chromium)
                page.go(site.url(game + "/"))
                page.wait_for("formFace.ended", f"{game} to end at its changed opening")
                self.assertEqual(
                    page.js("document.getElementById('ended').textContent"),
                    "Das Spiel ist auf einen Fehler gestoßen und wurde beendet."
                    "Das Spiel ist beendet. Ein neues Spiel beginnt, wenn Sie die Seite neu laden.")
                self.assertFalse(page.js("formFace.running"))


if __name__ == "__main__":
    webtest.main()
