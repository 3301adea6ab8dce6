#!/usr/bin/python3
# Sprintaro in Firefox ESR: the window at the viewports of a phone, a tablet and 200 % zoom, a
# race by mouse that names the winner, and axe-core's rules at the start, in and after it.
import axe
import firefox
import rules
import viewports
import webtest
from browser import wait_until

RACE_DEADLINE = 120


class SprintaroFirefoxViewportTest(viewports.ViewportTest):
    BROWSER = firefox.Firefox
    GAME = "sprintaro/"
    PICTURES = {f"Auto{k}": f"car{k}" for k in range(1, 5)}
    TAP = "Speed"
    FULL_SCREEN = False


class SprintaroFirefoxTest(webtest.GameTest):
    BROWSER = firefox.Firefox
    GAME = "sprintaro/"

    # Counted down with three clicks, the race names the winner that the rules give at the
    # bar's speed, and axe finds nothing at the start, in the race and after it. (Headless
    # Firefox's window never has the system's focus, and there a key on a button clicks
    # nothing.)
    def test_a_race_by_mouse_names_the_winner_and_axe_finds_nothing(self):
        page = self.open()
        self.assertEqual(axe.violations(page), [], "at the start")
        for caption in ("...fertig...", "...LOS!!!", None):
            page.click("B_Start")
            if caption:
                wait_until(lambda: page.control("B_Start")["caption"] == caption,
                           f"the button to say {caption!r}")
        wait_until(lambda: not page.control("B_Start")["enabled"], "the race to start")
        self.assertEqual(axe.violations(page), [], "in the race")
        wait_until(lambda: page.control("B_Start")["enabled"], "the end of the ceremony",
                   RACE_DEADLINE)
        _, _, winner = rules.sprintaro_race(speed=50)
        self.assertEqual(page.control("Sieger")["caption"], winner)
        self.assertEqual(axe.violations(page), [], "after the race")


if __name__ == "__main__":
    webtest.main()
