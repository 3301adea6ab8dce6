#!/usr/bin/python3
# The focus rules in the browser: the tables of runtime/tests/focus_rules.json, which the desktop's
# and the headless face's tests run too, on the same form, with real keys. In the page every change
# is a handler's, so of the locked controls only the cases inside a handler are the page's.
import json
import os
from urllib.parse import urlencode

from selenium.webdriver.common.keys import Keys

import webtest
from pixels import contrast

# Until then the page has run what the user did: no event is queued and no handler is suspended.
SETTLED = "formFace.queue.length === 0 && !formFace.busy && !formFace.turnPending"


def table(name):
    with open(os.path.join(webtest.SOURCES, "runtime", "tests", "focus_rules.json"),
              encoding="utf-8") as rules:
        return json.load(rules)[name]


class FocusRulesTest(webtest.GameTest):
    GAME = "focus_form/"

    def open_case(self, changes=(), handler=()):
        query = urlencode({"changes": ",".join(changes), "handler": ",".join(handler)})
        return self.open(f"{self.GAME}?{query}")

    def settled(self, page):
        page.wait_for(SETTLED, "the page to have run the keys")

    def focus(self, page):
        """The control with the focus, "Fenster" where the window itself has it, "Seite" where
        the page around it or the browser has it; where the run time, told of every move, holds
        another control to have it, that one too."""
        on_page = page.js("(client => document.activeElement === client ? 'Fenster'"
                          " : !client.contains(document.activeElement) ? 'Seite'"
                          " : (document.activeElement.dataset.name || 'nichts'))("
                          "document.getElementById('client'))")
        known = page.snapshot()["focused"]
        if known == (on_page if on_page not in ("Fenster", "Seite", "nichts") else None):
            return on_page
        return f"{on_page} (das Formular meint: {known})"

    def tab(self, page, times=1, backwards=False):
        for _ in range(times):
            if backwards:
                page.shift_tab()
            else:
                page.keys(Keys.TAB)
            self.settled(page)

    def alt(self, page, letter):
        page.actions().key_down(Keys.ALT).send_keys(letter.lower()).key_up(Keys.ALT).perform()
        self.settled(page)

    def raised(self, page):
        return page.control("Gerufen")["caption"]

    # At the start the focus is on the first control in tab order that is shown and enabled.
    def test_the_focus_starts_on_the_first_control_that_can_take_it(self):
        for case in table("start"):
            with self.subTest(case["row"]):
                page = self.open_case(case["changes"])
                self.assertEqual(self.focus(page), case["focus"])

    # Tab walks the controls that can take the focus in tab order, and after the last it leaves
    # the window for the page; Shift+Tab walks them the other way and leaves before the first.
    def test_tab_walks_the_windows_controls_and_leaves_it_at_the_ends(self):
        for case in table("tab"):
            with self.subTest(case["row"]):
                page = self.open_case(case["changes"])
                walked = []
                for _ in case["onAPage"]:
                    self.tab(page, backwards=case["backwards"])
                    walked.append(self.focus(page))
                self.assertEqual(walked, case["onAPage"])

    # Wherever Tab puts the focus, a ring two pixels wide shows it, with a contrast of at least
    # 3:1 against what lies inside it and around it: looked at in the middle of the control's
    # left and top edges.
    def test_the_focus_shows_as_a_ring_of_two_pixels_at_three_to_one(self):
        page = self.open_case()
        # From the window itself, as a keyboard user comes in from the page.
        page.run("document.getElementById('client').focus()")
        for name in ("Eingabe", "Zweiter", "Erster", "Tempo", "Letzter"):
            self.tab(page)
            with self.subTest(name):
                self.assertEqual(self.focus(page), name)
                shot = page.client_pixels()
                x, y, width, height = (round(v) for v in page.rect_in_client(name))
                middle_x, middle_y = x + width // 2, y + height // 2
                for edge, (ring, inside, outside) in {
                        "left": ([(x, middle_y), (x + 1, middle_y)], (x + 2, middle_y),
                                 (x - 1, middle_y)),
                        "top": ([(middle_x, y), (middle_x, y + 1)], (middle_x, y + 2),
                                (middle_x, y - 1))}.items():
                    ring = [shot.pixel(*at) for at in ring]
                    self.assertEqual(ring[0], ring[1], f"the ring is not 2 px wide at the {edge}")
                    for where, at in (("inside", inside), ("outside", outside)):
                        self.assertGreaterEqual(
                            contrast(ring[0], shot.pixel(*at)), 3,
                            f"{ring[0]} at the {edge} against {shot.pixel(*at)} {where}")

    # A focused control that a handler locks passes the focus on once the handler returns, to
    # the next in tab order or to a control that the handler opens.
    def test_a_control_locked_by_a_handler_passes_the_focus_on(self):
        for case in table("locked"):
            if not case["inHandler"]:
                continue
            with self.subTest(case["row"]):
                page = self.open_case(handler=case["changes"])
                self.tab(page, case["tabs"])
                self.alt(page, "V")
                self.assertEqual(self.raised(page), "V")
                self.assertEqual(self.focus(page), case["focus"])

    # Alt with a letter raises the form's handler for it, wherever the focus is.
    def test_a_shortcut_raises_its_handler_wherever_the_focus_is(self):
        for case in table("shortcut"):
            with self.subTest(case["row"]):
                page = self.open_case()
                self.tab(page, case["tabs"])
                focused = self.focus(page)
                self.alt(page, case["letter"])
                self.assertEqual(self.raised(page), case["raised"])
                self.assertEqual(self.focus(page), focused)


if __name__ == "__main__":
    webtest.main()
