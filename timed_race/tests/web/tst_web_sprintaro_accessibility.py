#!/usr/bin/python3
# Sprintaro as assistive technology reads it in Chromium: the browser's own accessibility tree,
# with the desktop's German names, focus and tab order, and what the live region says.
import axe
import rules
import webtest
from accessibility import AccessibilityTest, focused, live_text
from browser import Keys, wait_until

RACE_DEADLINE = 120

SPRINTARO_TAB_ORDER = ["Auf die Plätze...", "Geschwindigkeit"]


class SprintaroAccessibilityTest(AccessibilityTest):
    GAME = "sprintaro/"

    # The start button, named by its caption, has the focus at the start; the speed bar is a
    # slider named "Geschwindigkeit" with its range; the labels and cars are read, the flag
    # only once shown; Tab goes between the two controls and out of the game at either end.
    def test_sprintaro_names_every_control_and_starts_on_the_start_button(self):
        page = self.open()
        tree = page.accessibility_tree()
        entries = [("button", "Auf die Plätze...", 1, {"focused": True}),
                   ("slider", "Geschwindigkeit", 1,
                    {"value": 50, "valuemin": 50, "valuemax": 300}),
                   ("image", "Zielflagge", 0, {})]
        entries += [("StaticText", text, 1, {})
                    for text in ("Start", "Ziel", "A u s l a u f z o n e", "Speed:")]
        entries += [("image", f"Fahrzeug {k} ({colour})", 1, {})
                    for k, colour in enumerate(("rot", "grün", "blau", "orange"), 1)]
        self.assertEntries(tree, entries)
        page.keys(Keys.TAB)
        self.assertEqual(focused(page.accessibility_tree()), SPRINTARO_TAB_ORDER[1], "after Tab")
        page.shift_tab()
        self.assertEqual(focused(page.accessibility_tree()), SPRINTARO_TAB_ORDER[0])
        page.shift_tab()
        self.assertFalse(page.focus_in_window(), "Shift+Tab before the button stays in the game")
        page.element("Speed").send_keys("")
        page.keys(Keys.TAB)
        self.assertFalse(page.focus_in_window(), "Tab after the speed bar stays in the game")

    # The button's name follows its caption through the countdown; after the race the live
    # region and Sieger name the winner, the flag is read, and the focus is back on the button,
    # now "Zurücksetzen".
    def test_sprintaro_says_the_countdown_and_the_winner(self):
        page = self.open()
        for caption in ("...fertig...", "...LOS!!!"):
            page.keys(Keys.SPACE)
            wait_until(lambda: focused(page.accessibility_tree()) == caption,
                       f"the focused button to be named {caption!r}")
        page.keys(Keys.SPACE)
        wait_until(lambda: page.control("B_Start")["enabled"], "the end of the ceremony",
                   RACE_DEADLINE)
        _, _, winner = rules.sprintaro_race(speed=50)
        wait_until(lambda: live_text(page.accessibility_tree()) == winner,
                   f"the live region to say {winner!r}")
        tree = page.accessibility_tree()
        self.assertEntries(tree, [("StaticText", winner, 1, {}),
                                  ("image", "Zielflagge", 1, {}),
                                  ("button", "Zurücksetzen", 1, {"focused": True})])


    # axe-core finds nothing against WCAG 2.2 AA and its best practices: at the start, in the
    # countdown, while the cars run and after the ceremony.
    def test_axe_finds_nothing_at_the_start_in_the_race_and_after_it(self):
        page = self.open()
        self.assertEqual(axe.violations(page), [], "at the start")
        page.keys(Keys.SPACE)
        self.assertEqual(axe.violations(page), [], "in the countdown")
        page.keys(Keys.SPACE, Keys.SPACE)
        wait_until(lambda: not page.control("B_Start")["enabled"], "the race to start")
        self.assertEqual(axe.violations(page), [], "in the race")
        wait_until(lambda: page.control("B_Start")["enabled"], "the end of the ceremony",
                   RACE_DEADLINE)
        self.assertEqual(axe.violations(page), [], "after the race")


if __name__ == "__main__":
    webtest.main()
