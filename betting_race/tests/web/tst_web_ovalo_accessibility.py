#!/usr/bin/python3
# Ovalo as assistive technology reads it in Chromium: the browser's own accessibility tree, with
# the desktop's German names, focus and tab order, and what the live region says.
import axe
import rules
import webtest
from accessibility import AccessibilityTest, focused, live_text, named
from browser import Keys, wait_until

RACE_DEADLINE = 120

OVALO_TAB_ORDER = ["Einsatz Spieler 1 (rot)", "Einsatz Spieler 2 (grün)",
                   "Einsatz Spieler 3 (blau)", "Einsatz Spieler 4 (orange)", "Rennen starten",
                   "Ende"]
ENDED = "Das Spiel ist beendet. Ein neues Spiel beginnt, wenn Sie die Seite neu laden."
PLAYERS = ["Spieler 1 (rot)", "Spieler 2 (grün)", "Spieler 3 (blau)", "Spieler 4 (orange)"]


class OvaloAccessibilityTest(AccessibilityTest):
    GAME = "ovalo/"

    # Every control that takes input or shows text is in the tree with its German name, its role
    # and its state; the settlement button only once the race has shown it.
    def test_ovalo_names_every_control_in_german_with_its_role_and_state(self):
        page = self.open()
        entries = [("textbox", f"Einsatz {player}", 1, {"disabled": None}) for player in PLAYERS]
        entries += [("textbox", f"Vermögen {player}", 1, {"disabled": True, "value": "1000"})
                    for player in PLAYERS]
        entries += [("button", "Rennen starten", 1, {"disabled": None}),
                    ("button", "Ende", 1, {"disabled": None}),
                    ("button", "Gewinne eintragen", 0, {})]
        entries += [("StaticText", text, 1, {})
                    for text in ("Ihr Wetteinsatz:", "Ihr Vermögen:", "START", "ZIEL")]
        entries += [("image", name, 3, {}) for name in
                    ("Auto 1 (rot)", "Auto 2 (grün)", "Auto 3 (blau)", "Auto 4 (orange)")]
        self.assertEntries(page.accessibility_tree(), entries)

    # The focus starts on the first stake box; Tab goes through the stakes, the flag and
    # "E N D E" and then out of the game to the page, Shift+Tab the other way, out before the
    # first stake.
    def test_ovalo_starts_on_the_first_stake_and_tabs_in_the_desktops_order(self):
        page = self.open()
        self.assertEqual(focused(page.accessibility_tree()), OVALO_TAB_ORDER[0])
        for expected in OVALO_TAB_ORDER[1:]:
            page.keys(Keys.TAB)
            self.assertEqual(focused(page.accessibility_tree()), expected, "after Tab")
        page.keys(Keys.TAB)
        self.assertFalse(page.focus_in_window(), "Tab after E N D E stays in the game")
        page.element("Beenden").send_keys("")  # back on "E N D E", as a click would leave it
        for expected in reversed(OVALO_TAB_ORDER[:-1]):
            page.shift_tab()
            self.assertEqual(focused(page.accessibility_tree()), expected, "after Shift+Tab")
        page.shift_tab()
        self.assertFalse(page.focus_in_window(), "Shift+Tab before the first stake stays in the game")

    # When the cars have arrived the live region names the leading cars, the focus is on
    # "Gewinne eintragen", after the payout the live region reads every fortune with its player,
    # Alt+V reads them again at every press, and "E N D E" has the end said.
    def test_ovalo_says_the_leaders_after_the_race_and_the_fortunes_after_the_payout(self):
        page = self.open()
        page.keys("100", Keys.TAB, Keys.TAB, "40", Keys.TAB, Keys.TAB)
        self.assertEqual(focused(page.accessibility_tree()), "Rennen starten")
        page.keys(Keys.SPACE)
        wait_until(lambda: page.control("Eintragen")["visible"], "the end of the race",
                   RACE_DEADLINE)
        lefts = [page.control(f"Car{k}")["left"] for k in range(1, 5)]
        leaders = rules.leaders_text(lefts)
        wait_until(lambda: live_text(page.accessibility_tree()) == leaders,
                   f"the live region to say {leaders!r}")
        tree = page.accessibility_tree()
        self.assertEqual(focused(tree), "Gewinne eintragen")
        self.assertEqual(named(tree, "button", "Rennen starten")[0].get("disabled"), True)

        page.keys(Keys.SPACE)
        wait_until(lambda: not page.control("Eintragen")["visible"], "the payout")
        fortunes = [page.control(f"Vermoegen{k}")["text"] for k in range(1, 5)]
        self.assertEqual(fortunes, rules.settle(["1000"] * 4, ["100", "", "40", ""], lefts)[0])
        spoken = ", ".join(f"{player}: {fortune}" for player, fortune in zip(PLAYERS, fortunes))
        wait_until(lambda: live_text(page.accessibility_tree()) == spoken,
                   f"the live region to say {spoken!r}")
        self.assertEqual(focused(page.accessibility_tree()), OVALO_TAB_ORDER[0])

        # Alt+V says them again at every press: each time a text that differs from the last,
        # which a screen reader would otherwise drop as said already, and the same but for a
        # no-break space at its end.
        page.run("window.__said = []; new MutationObserver(() => window.__said.push("
                 "document.getElementById('live').textContent)).observe("
                 "document.getElementById('live'), {childList: true, characterData: true,"
                 " subtree: true})")
        texts = [spoken]
        for press in (1, 2):
            page.actions().key_down(Keys.ALT).send_keys("v").key_up(Keys.ALT).perform()
            said = wait_until(lambda: page.js("window.__said.length") >= press and
                              page.js("window.__said"), f"Alt+V number {press} to be said")
            texts.append(said[-1])
        for before, after in zip(texts, texts[1:]):
            self.assertNotEqual(after, before, "a repeat equals the text before it")
            self.assertEqual(after.rstrip("\u00a0"), spoken)

        # "E N D E" locks every control; the live region says that the game has ended.
        page.click("Beenden")
        wait_until(lambda: live_text(page.accessibility_tree()) == ENDED,
                   f"the live region to say {ENDED!r}")


    # axe-core finds nothing against WCAG 2.2 AA and its best practices: at the start, while the
    # cars run, when they have arrived, with a message of the payout in front and after it.
    def test_axe_finds_nothing_at_the_start_in_the_race_and_after_it(self):
        page = self.open()
        self.assertEqual(axe.violations(page), [], "at the start")
        # A stake beyond the range of numbers, which the payout refuses with a message.
        page.keys("9" * 400)
        page.click("StartRace")
        page.wait_for("!formFace.snapshot().controls.find(c => c.name === 'StartRace').enabled",
                      "the race to start")
        self.assertEqual(axe.violations(page), [], "in the race")
        wait_until(lambda: page.control("Eintragen")["visible"], "the end of the race",
                   RACE_DEADLINE)
        self.assertEqual(axe.violations(page), [], "after the race")
        page.watch_messages()
        page.click("Eintragen")
        page.wait_for("document.getElementById('message').open", "the payout's message")
        self.assertEqual(axe.violations(page), [], "with a message in front")
        page.confirm_messages(lambda: not page.control("Eintragen")["visible"], "the payout")
        self.assertEqual(axe.violations(page), [], "after the payout")

if __name__ == "__main__":
    webtest.main()
