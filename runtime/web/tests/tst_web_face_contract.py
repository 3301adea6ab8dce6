#!/usr/bin/python3
# The faces' contract in the browser: the forms and cases of runtime/tests/face_contract_forms.h,
# which the desktop's and the headless face's tst_face_contract run too, on this face with real
# keys. The page's program holds its canvas to what the contract says, with the same C++ as theirs;
# the test reads what it found, and what the page's live region tells a screen reader.
import base64
import os
import tempfile

from selenium.webdriver.common.keys import Keys

import accessibility
import pixels
import webtest

# Until then the page has run what the user did: no event is queued and no handler is suspended.
SETTLED = "formFace.queue.length === 0 && !formFace.busy && !formFace.turnPending"

# From here on, every text that the live region is given: what a screen reader is told, in order.
LISTEN = """
window.__told = [];
new MutationObserver((records) => {
    for (const record of records)
        for (const node of record.addedNodes)
            if (node.textContent) window.__told.push(node.textContent);
}).observe(document.getElementById('live'), {childList: true, characterData: true, subtree: true});
"""


class FaceContractTest(webtest.GameTest):
    GAME = "contract_form/"

    def open_form(self, name, case=None):
        query = f"?form={name}" + ("" if case is None else f"&case={case}")
        page = self.open(self.GAME + query)
        self.settled(page)
        return page

    def settled(self, page):
        page.wait_for(SETTLED, "the page to have run the keys")

    def alt(self, page, letter):
        page.actions().key_down(Keys.ALT).send_keys(letter.lower()).key_up(Keys.ALT).perform()
        self.settled(page)

    def found(self, page, what):
        """What the page's program found of the window; empty where it passes."""
        return page.js(f"window.contract.{what} ?? 'nothing: the program did not look'")

    def told(self, page):
        # The page gives the live region its text in a task of its own (formFace.say); one that
        # is queued after it runs once the text is given, and the observer has seen it.
        page.driver.execute_async_script("setTimeout(arguments[arguments.length - 1], 0)")
        return page.js("window.__told")

    # A handler that moves a picture and pumps sees the picture at its new place on the canvas
    # before it returns, and where it stood the window's colour.
    def test_a_repaint_held_in_a_handler_is_on_the_screen_after_its_pump(self):
        page = self.open_form("track")
        self.alt(page, "V")
        self.assertEqual(self.found(page, "atPump"), "")

    # The run time tells a screen reader a caption once a change is shown and only when it
    # differs from the one shown before; the page tells it in its live region.
    def test_a_caption_is_news_only_when_it_differs_from_the_one_shown(self):
        rows = self.open_form("news").js("window.contract.newsRows")
        self.assertTrue(rows)
        for case, row in enumerate(rows):
            with self.subTest(row["row"]):
                page = self.open_form("news", case)
                self.assertEqual(page.focused_name(), "Erster")
                page.run(LISTEN)
                page.keys(Keys.SPACE)
                self.settled(page)
                self.assertEqual(self.told(page), row["told"])
                last = row["told"][-1] if row["told"] else ""
                self.assertEqual(accessibility.live_text(page.accessibility_tree()), last)

    # The first captions are read with the buttons, not told as news when the window opens.
    def test_no_caption_is_told_when_the_window_opens(self):
        page = self.open_form("news")
        self.told(page)
        self.assertEqual(page.by_id("live").get_attribute("textContent"), "")
        self.assertEqual(accessibility.live_text(page.accessibility_tree()), "")

    # The drawn controls are painted as the reference picture, pixel for pixel but for the glyphs
    # of the labels' text (runtime/tests/painted_as_reference.h).
    def test_the_drawn_controls_are_painted_as_the_reference_picture(self):
        with open(os.path.join(webtest.SOURCES, "runtime", "tests", "face_contract.png"),
                  "rb") as png:
            reference = pixels.decode_png(png.read())
        rgb = bytes(channel for row in reference.rows for pixel in row for channel in pixel)
        page = self.open_form("paint")
        page.run(f"window.contract.reference = {{width: {reference.width}, "
                 f"height: {reference.height}, rgb: '{base64.b64encode(rgb).decode()}'}};")
        self.alt(page, "V")
        difference = self.found(page, "paint")
        if difference:
            # The canvas seen, for a look where it differs.
            seen = os.path.join(tempfile.gettempdir(), "face_contract_web.png")
            shown = page.js("document.getElementById('drawn').toDataURL('image/png')")
            with open(seen, "wb") as picture:
                picture.write(base64.b64decode(shown.split(",", 1)[1]))
            self.fail(f"{difference}; the canvas is in {seen}")

    # The page keeps the pictures side by side in one canvas, in rows: each is drawn pixel for
    # pixel from its own part, also one that starts a new row, one that makes the canvas grow,
    # and those kept before it grew.
    def test_each_picture_is_drawn_from_its_own_part_of_the_pictures_canvas(self):
        page = self.open_form("paint")
        self.assertEqual(page.js("formFace.pixelRatio"), 1)
        differences = page.driver.execute_script(PICTURES_SIDE_BY_SIDE)
        self.assertEqual(differences, [])


# Pictures of the sizes given, after the program's own, each of its own pattern; each is drawn at
# the window's top left corner, as much of it as the window holds, and read back; then the first
# once more. What differs, by picture.
PICTURES_SIDE_BY_SIDE = """
const face = formFace;
const first = face.places.length;
// The second starts a new row; the taller ones make the canvas grow, twice.
const sizes = [[600, 5], [500, 9], [300, 30], [20, 70], [40, 3]];
const patterns = sizes.map(([width, height], k) => {
    const rgba = new Uint8Array(width * height * 4);
    for (let y = 0; y < height; y++)
        for (let x = 0; x < width; x++)
            rgba.set([(x * 7 + k * 50) & 255, (y * 13 + x) & 255, (k * 60 + y) & 255, 255],
                     4 * (y * width + x));
    face.addPicture(first + k, width, height, rgba);
    return rgba;
});
const canvas = document.getElementById("drawn");
const drawn = (k) => {
    const [width, height] = sizes[k];
    const w = Math.min(width, canvas.width), h = Math.min(height, canvas.height);
    face.drawPicture(first + k, 0, 0, w, h);
    const seen = face.context.getImageData(0, 0, w, h).data;
    for (let y = 0; y < h; y++)
        for (let x = 0; x < w; x++)
            for (let c = 0; c < 4; c++)
                if (seen[4 * (y * w + x) + c] !== patterns[k][4 * (y * width + x) + c])
                    return `picture ${k} differs at ${x}, ${y}`;
    return null;
};
return [...sizes.keys(), 0].map(drawn).filter((difference) => difference !== null);
"""

if __name__ == "__main__":
    webtest.main()
