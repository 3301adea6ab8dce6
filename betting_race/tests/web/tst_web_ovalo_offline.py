#!/usr/bin/python3
# Ovalo with no network: visited once, the page starts again from its service worker's cache
# once the server has gone, and a whole game is played, raced and paid out by the rules.
import unittest

import browser
import rules
import webtest
from browser import wait_until
from ovalo_play import STAKES, check_settlement, enter_winnings, run_race


class OvaloOfflineTest(unittest.TestCase):
    # A race and its payout, with the server ended after the first visit.
    def test_a_whole_game_is_played_with_no_network(self):
        with browser.Browser() as chromium:
            with browser.Site(webtest.SITE) as site:
                url = site.url("ovalo/")
                page = chromium.open_game(url)
                page.driver.execute_async_script(
                    "navigator.serviceWorker.ready.then(() => arguments[0]())")
            page = chromium.open_game(url)
            self.assertEqual(page.driver.execute_async_script(
                "fetch(document.querySelector('link[type=\"application/wasm\"]').href,"
                " {cache: 'no-store'}).then(r => arguments[0](r.ok),"
                " () => arguments[0]('no network'))"), True,
                "the program's files do not come from the cache")
            wait_until(lambda: page.js("navigator.serviceWorker.controller !== null"),
                       "the worker to serve the page")
            stakes = ["100", "", "30", ""]
            for name, stake in zip(STAKES, stakes):
                page.click(name)
                if stake:
                    page.keys(stake)
            race = run_race(self, page, lambda: page.click("StartRace"))
            enter_winnings(page)
            check_settlement(self, page, [str(rules.STARTING_FORTUNE)] * 4, stakes, race.final)


if __name__ == "__main__":
    webtest.main()
