# A game's window on the screens people play on: a phone upright and on its side, a tablet and a
# desktop browser at 200 % zoom. At each the window is whole, as large as the room allows and
# centred, its sprites are pixels of their own colours, its canvas has a pixel for each device
# pixel, and a tap on a control reaches the control that is seen there.
import webtest
from browser import wait_until
from pixels import rect_to_pixels

# Width and height in CSS pixels, the device pixel ratio, and whether it is a touch device that
# honours the page's viewport tag. A browser window of 1100 x 800 at 200 % zoom gives its page
# 550 x 400 CSS pixels at twice the ratio.
VIEWPORTS = {
    "phone upright": (390, 844, 3, True),
    "phone on its side": (844, 390, 3, True),
    "tablet": (820, 1180, 2, True),
    "200 % zoom": (550, 400, 2, False),
}

TURN_HINT = "Drehen Sie das Gerät quer, dann wird das Spiel größer."

# What the page knows of where the window stands, in CSS pixels of the viewport.
_GEOMETRY = """(() => {
    const box = r => ({left: r.left, top: r.top, width: r.width, height: r.height});
    const canvas = document.getElementById('drawn');
    return {
        client: box(document.getElementById('client').getBoundingClientRect()),
        stage: box(document.getElementById('stage').getBoundingClientRect()),
        viewport: [innerWidth, innerHeight],
        pageSize: [document.documentElement.scrollWidth, document.getElementById('screen').scrollHeight],
        zoomed: visualViewport.scale,
        canvas: [canvas.width, canvas.height],
        ratio: devicePixelRatio,
        scale: formFace.scale,
        form: [formFace.width, formFace.height],
    };
})()"""


class ViewportTest(webtest.GameTest):
    """For a game's test: PICTURES names drawn pictures of the form and the sprite each shows
    ("car1"), TAP a standard control to tap at its centre."""

    PICTURES = {}
    TAP = None
    # Headless Firefox has no screen to fill: it answers every request with fullscreenerror.
    FULL_SCREEN = True

    def assertFits(self, page, viewport):
        where = page.js(_GEOMETRY)
        client, stage = where["client"], where["stage"]
        width, height = where["viewport"]
        device = 1 / where["ratio"]
        self.assertEqual(where["zoomed"], 1, "the browser zoomed the page")
        self.assertLessEqual(where["pageSize"][0], width, "the page is wider than the viewport")
        self.assertLessEqual(where["pageSize"][1], height,
                             "the window and its bar are higher than the viewport")
        self.assertGreaterEqual(client["left"], 0)
        self.assertGreaterEqual(client["top"], 0)
        self.assertLessEqual(client["left"] + client["width"], width + 1e-3)
        self.assertLessEqual(client["top"] + client["height"], height + 1e-3)
        # As large as the stage allows: one of its sides meets the stage's, but for the rest of a
        # device pixel, and the room left over lies evenly on both sides.
        free_x = stage["width"] - client["width"]
        free_y = stage["height"] - client["height"]
        self.assertGreaterEqual(min(free_x, free_y), -1e-3, "the window is larger than the stage")
        self.assertLess(min(free_x, free_y), device + 1e-3, f"the window does not fill {viewport}")
        for start, free, own in ((stage["left"], free_x, client["left"]),
                                 (stage["top"], free_y, client["top"])):
            self.assertAlmostEqual(own - start, free / 2, delta=device + 1e-3,
                                   msg="the window is not centred")
        # The canvas has a pixel for each device pixel that shows it, which keeps text sharp.
        self.assertEqual(where["canvas"], [round(client["width"] * where["ratio"]),
                                           round(client["height"] * where["ratio"])])
        return where

    def assertCrispSprites(self, page, where):
        sprites = webtest.sprites()
        shot = page.client_pixels()
        ratio = where["scale"] * where["ratio"]
        snapshot = page.snapshot()
        for name, sprite in self.PICTURES.items():
            with self.subTest(picture=name):
                held = page.control(name, snapshot)
                x, y = rect_to_pixels(held["left"], held["top"], 0, 0)[:2]
                width, height = sprites[sprite].width, sprites[sprite].height
                # Inside the picture, leaving out the device pixels that its edges may share.
                left, top = int(x * ratio) + 1, int(y * ratio) + 1
                right, bottom = int((x + width) * ratio) - 1, int((y + height) * ratio) - 1
                shown = shot.crop(left, top, right - left, bottom - top).colours()
                own = sprites[sprite].colours()
                self.assertLessEqual(shown, own, f"{name} shows colours not its sprite's: "
                                     f"{sorted(shown - own)[:5]}")
                self.assertGreater(len(shown), 1, f"{name} is not drawn")

    def assertControlsScaleWithTheWindow(self, page, where):
        scale = where["scale"]
        snapshot = page.snapshot()
        shown_names = page.js("Array.from(document.querySelectorAll('#client .control'),"
                              " e => e.offsetParent ? e.dataset.name : null).filter(n => n)")
        self.assertTrue(shown_names, "no standard control is shown")
        for name in shown_names:
            with self.subTest(control=name):
                held = page.control(name, snapshot)
                x, y, width, height = rect_to_pixels(
                    *(held[k] for k in ("left", "top", "width", "height")))
                shown = page.rect_in_client(name)
                # To the browser's own unit of layout: Firefox's is 1/60 px.
                for got, expected in zip(shown, (x, y, width, height)):
                    self.assertAlmostEqual(got, expected * scale, delta=1 / 50)

    # At each viewport the window fits whole, centred and as large as it can be, with crisp
    # sprites, controls where the painting shows them and taps that reach them; only the phone
    # held upright shows the line that says to turn it.
    def test_the_window_fits_every_viewport(self):
        for viewport, size in VIEWPORTS.items():
            with self.subTest(viewport=viewport):
                page = self.open(viewport=size)
                where = self.assertFits(page, viewport)
                self.assertCrispSprites(page, where)
                self.assertControlsScaleWithTheWindow(page, where)
                page.run("window.__hit = null; document.addEventListener('pointerdown',"
                         " e => { window.__hit = e.target.dataset.name || e.target.id; },"
                         " {capture: true, once: true})")
                page.tap(self.TAP, size[3])
                self.assertEqual(wait_until(lambda: page.js("window.__hit"), "the tap to arrive"),
                                 self.TAP, "the tap went elsewhere")
                hint = page.by_id("turn-hint")
                self.assertEqual(hint.is_displayed(), viewport == "phone upright")
                self.assertEqual(hint.get_attribute("textContent"), TURN_HINT)

    # Turned from upright to its side, and zoomed back, the window fits anew and is painted
    # anew at the new size.
    def test_the_window_refits_when_the_phone_is_turned_and_the_zoom_changes(self):
        page = self.open(viewport=VIEWPORTS["phone upright"])
        for viewport in ("phone on its side", "200 % zoom"):
            with self.subTest(viewport=viewport):
                before = page.js("formFace.scale")
                self._browser.emulate(*VIEWPORTS[viewport])
                page.wait_for(f"formFace.scale !== {before}", "the window to refit")
                where = self.assertFits(page, viewport)
                self.assertCrispSprites(page, where)
                self.assertControlsScaleWithTheWindow(page, where)

    # The page's control gives the browser's whole screen to the game and takes it back.
    def test_the_full_screen_control_gives_the_game_the_whole_screen(self):
        if not self.FULL_SCREEN:
            self.skipTest("the headless browser has no screen to fill")
        page = self.open()
        button = page.by_id("fullscreen")
        self.assertEqual(button.text, "Vollbild")
        page.click_element(button)
        page.wait_for("document.fullscreenElement === document.documentElement",
                      "the page to go full screen")
        wait_until(lambda: button.text == "Vollbild beenden", "the control to say so")
        self.assertFits(page, "full screen")
        page.click_element(button)
        page.wait_for("document.fullscreenElement === null", "the page to leave full screen")
        wait_until(lambda: button.text == "Vollbild", "the control to say so")
