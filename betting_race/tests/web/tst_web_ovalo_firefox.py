#!/usr/bin/python3
# Ovalo in Firefox ESR: the window at the viewports of a phone, a tablet and 200 % zoom, a whole
# game by mouse paid out by the rules, and axe-core's rules at the start, in and after the race.
import axe
import firefox
import rules
import viewports
import webtest
from browser import wait_until
from ovalo_play import STAKES, check_settlement, enter_winnings, run_race


class OvaloFirefoxViewportTest(viewports.ViewportTest):
    BROWSER = firefox.Firefox
    GAME = "ovalo/"
    PICTURES = {f"Car{k}": f"car{k}" for k in range(1, 5)}
    TAP = "Einsatz2"
    FULL_SCREEN = False


class OvaloFirefoxTest(webtest.GameTest):
    BROWSER = firefox.Firefox
    GAME = "ovalo/"

    # Two players stake with the mouse; the payout follows the rules from where the race left
    # the cars, and axe finds nothing at the start, in the race and after it.
    def test_a_whole_game_by_mouse_is_paid_out_by_the_rules_and_axe_finds_nothing(self):
        page = self.open()
        self.assertEqual(axe.violations(page), [], "at the start")
        stakes = ["100", "", "250", ""]
        for name, stake in zip(STAKES, stakes):
            page.click(name)
            if stake:
                page.keys(stake)

        def start():
            page.click("StartRace")
            page.wait_for("!formFace.snapshot().controls.find(c => c.name === 'StartRace')"
                          ".enabled", "the race to start")
            self.assertEqual(axe.violations(page), [], "in the race")

        race = run_race(self, page, start)
        self.assertEqual(axe.violations(page), [], "after the race")
        enter_winnings(page)
        check_settlement(self, page, [str(rules.STARTING_FORTUNE)] * 4, stakes, race.final)
        wait_until(lambda: page.focused_name() == "Einsatz1", "the focus on the first stake")


if __name__ == "__main__":
    webtest.main()
