#!/usr/bin/python3
# Both games as assistive technology reads them in Chromium: the browser's own accessibility
# tree, with the desktop's German names, focus and tab order, and what the live region says.
import rules
import webtest
from browser import Keys, wait_until

RACE_DEADLINE = 120

OVALO_TAB_ORDER = ["Einsatz Spieler 1 (rot)", "Einsatz Spieler 2 (grün)",
                   "Einsatz Spieler 3 (blau)", "Einsatz Spieler 4 (orange)", "Rennen starten",
                   "Ende"]
SPRINTARO_TAB_ORDER = ["Auf die Plätze...", "Geschwindigkeit"]
PLAYERS = ["Spieler 1 (rot)", "Spieler 2 (grün)", "Spieler 3 (blau)", "Spieler 4 (orange)"]


def named(tree, role, name):
    return [node for node in tree if node["role"] == role and node["name"] == name]


def focused(tree):
    """The name of the node with the keyboard focus, the document itself aside."""
    names = [node["name"] for node in tree if node.get("focused")
             and node["role"] not in ("RootWebArea", "application")]
    return names[0] if len(names) == 1 else names


def live_region(tree):
    """The nodes inside the live region, in the tree's order."""
    by_id = {node["id"]: node for node in tree}
    regions = [node for node in tree if node.get("live") == "polite"]
    assert len(regions) == 1, f"{len(regions)} polite live regions in the tree"
    inside = []
    todo = list(regions[0]["children"])
    while todo:
        node = by_id.get(todo.pop(0))
        if node:
            inside.append(node)
            todo = node["children"] + todo
    return inside


def live_text(tree):
    """What the live region holds, as the tree reads it."""
    return "".join(node["name"] for node in live_region(tree) if node["role"] == "StaticText")


class AccessibilityTest(webtest.GameTest):

    def assertEntries(self, tree, entries):
        """Each entry (role, name, count, state) as often in the tree as the count says, each
        with the state; what the live region says is left out."""
        spoken = {node["id"] for node in live_region(tree)}
        tree = [node for node in tree if node["id"] not in spoken]
        for role, name, count, state in entries:
            with self.subTest(role=role, name=name):
                nodes = named(tree, role, name)
                self.assertEqual(len(nodes), count,
                                 f"{count} x {role} {name!r} expected in the tree")
                for node in nodes:
                    for key, value in state.items():
                        self.assertEqual(node.get(key), value, f"{name}: {key}")

    # Every control that takes input or shows text is in the tree with its German name, its role
    # and its state; the settlement button only once the race has shown it.
    def test_ovalo_names_every_control_in_german_with_its_role_and_state(self):
        page = self.open("ovalo/")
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
    # "E N D E" and round to the first stake again, Shift+Tab the other way.
    def test_ovalo_starts_on_the_first_stake_and_tabs_in_the_desktops_order(self):
        page = self.open("ovalo/")
        self.assertEqual(focused(page.accessibility_tree()), OVALO_TAB_ORDER[0])
        for expected in OVALO_TAB_ORDER[1:] + OVALO_TAB_ORDER[:1]:
            page.keys(Keys.TAB)
            self.assertEqual(focused(page.accessibility_tree()), expected, "after Tab")
        for expected in reversed(OVALO_TAB_ORDER):
            page.shift_tab()
            self.assertEqual(focused(page.accessibility_tree()), expected, "after Shift+Tab")

    # When the cars have arrived the live region names the leading cars, the focus is on
    # "Gewinne eintragen", and after the payout the live region reads every fortune with its
    # player.
    def test_ovalo_says_the_leaders_after_the_race_and_the_fortunes_after_the_payout(self):
        page = self.open("ovalo/")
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

    # The start button, named by its caption, has the focus at the start; the speed bar is a
    # slider named "Geschwindigkeit" with its range; the labels and cars are read, the flag
    # only once shown; Tab goes between the two controls.
    def test_sprintaro_names_every_control_and_starts_on_the_start_button(self):
        page = self.open("sprintaro/")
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
        for expected in SPRINTARO_TAB_ORDER[1:] + SPRINTARO_TAB_ORDER[:1]:
            page.keys(Keys.TAB)
            self.assertEqual(focused(page.accessibility_tree()), expected, "after Tab")
        page.shift_tab()
        self.assertEqual(focused(page.accessibility_tree()), SPRINTARO_TAB_ORDER[1])

    # The button's name follows its caption through the countdown; after the race the live
    # region and Sieger name the winner, the flag is read, and the focus is back on the button,
    # now "Zurücksetzen".
    def test_sprintaro_says_the_countdown_and_the_winner(self):
        page = self.open("sprintaro/")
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


if __name__ == "__main__":
    webtest.main()
