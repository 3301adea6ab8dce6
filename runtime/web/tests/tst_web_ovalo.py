#!/usr/bin/python3
# Ovalo in headless Chromium: the window to the pixel, whole games by mouse and by keyboard, the
# race at the display's rate, the payout by the rules, the end in mid-race and bad stakes.
import sys
import unittest

import browser
import rules
import webtest
from browser import Keys, wait_until
from pixels import rect_to_pixels

# The standard controls in twips, from the form's table.
STANDARD_CONTROLS = {
    "Eintragen": ("button", (4560, 3480, 1815, 495)),
    "Beenden": ("button", (4920, 1320, 975, 495)),
    "StartRace": ("button", (4920, 360, 975, 855)),
    "Vermoegen4": ("input", (9840, 1200, 855, 375)),
    "Vermoegen3": ("input", (7440, 1200, 855, 375)),
    "Vermoegen2": ("input", (9840, 600, 855, 375)),
    "Vermoegen1": ("input", (7440, 600, 855, 375)),
    "Einsatz4": ("input", (3720, 1200, 855, 375)),
    "Einsatz3": ("input", (1320, 1200, 855, 375)),
    "Einsatz2": ("input", (3720, 600, 855, 375)),
    "Einsatz1": ("input", (1320, 600, 855, 375)),
}

# The pictures in twips and the car each shows: beside the stakes, beside the fortunes, on the
# track.
PICTURES = {
    "Image1": (1, (120, 600)), "Image2": (2, (2520, 600)),
    "Image3": (3, (120, 1200)), "Image4": (4, (2520, 1200)),
    "Image5": (1, (6240, 600)), "Image8": (2, (8640, 600)),
    "Image6": (3, (6240, 1200)), "Image7": (4, (8640, 1200)),
    "Car1": (1, (240, 2520)), "Car2": (2, (240, 3120)),
    "Car3": (3, (240, 3720)), "Car4": (4, (240, 4320)),
}
PICTURE_SIZE = (990, 405)

# Passes that a race needs at the least: every step the longest, from the start to the line.
FEWEST_PASSES = 189
RACE_DEADLINE = 120  # some 6 s at 60 Hz; a loaded machine renders fewer frames a second

STAKES = [f"Einsatz{k}" for k in range(1, 5)]
FORTUNES = [f"Vermoegen{k}" for k in range(1, 5)]
CARS = [f"Car{k}" for k in range(1, 5)]


def control(snapshot, name):
    return next(c for c in snapshot["controls"] if c["name"] == name)


def positions(snapshot):
    return [control(snapshot, car)["left"] for car in CARS]


def texts(snapshot, names):
    return [control(snapshot, name)["text"] for name in names]


class Race:
    """One race as the recorder saw it: a snapshot before the start, and one for every pass."""

    def __init__(self, before, recorded, after):
        self.before = before
        self.records = [r for r in recorded
                        if not control(r["snapshot"], "StartRace")["enabled"]
                        and not control(r["snapshot"], "Eintragen")["visible"]]
        self.passes = [r["snapshot"] for r in self.records]
        self.after = after
        self.final = positions(after)

    def seconds(self):
        return (self.records[-1]["at"] - self.records[0]["at"]) / 1000.0


def run_race(test, page, start):
    """Starts the race with start() and watches it to its end."""
    before = page.snapshot()
    page.count_browser_frames()
    page.start_recording()
    start()
    wait_until(lambda: page.control("Eintragen")["visible"], "the end of the race", RACE_DEADLINE)
    after = page.snapshot()
    race = Race(before, page.recorded(), after)
    check_race(test, race)
    return race


def check_race(test, race):
    """Every pass one frame, each car a whole step of 0 to 49 twips, no pass after the first
    arrival."""
    test.assertGreaterEqual(len(race.passes), FEWEST_PASSES,
                            f"only {len(race.passes)} passes were recorded")
    previous = race.before
    for number, now in enumerate(race.passes, 1):
        if previous is not race.before:
            test.assertEqual(now["frames"] - previous["frames"], 1,
                             f"pass {number} came {now['frames'] - previous['frames']} frames "
                             "after the one before, not 1")
        for k, (was, left) in enumerate(zip(positions(previous), positions(now)), 1):
            step = left - was
            test.assertTrue(0 <= step <= rules.LONGEST_STEP and step == int(step),
                            f"pass {number}: car {k} went from {was} to {left}")
        arrived = [left >= rules.FINISH_LINE for left in positions(now)]
        test.assertEqual(any(arrived), number == len(race.passes),
                         f"pass {number} of {len(race.passes)}: arrived {arrived}")
        previous = now
    test.assertEqual(race.final, positions(race.passes[-1]),
                     "the cars moved after the last pass")
    # The page's own count of the browser's frames: no frame without a pass, none with two.
    frames = race.records[-1]["browserFrames"] - race.records[0]["browserFrames"]
    test.assertLessEqual(abs(frames - (len(race.passes) - 1)), 1,
                         f"{len(race.passes)} passes took {frames} browser frames")
    print(f"race: {len(race.passes)} passes in {race.seconds():.2f} s", file=sys.stderr)


def check_settlement(test, page, fortunes_before, stakes, final):
    """The fortunes and messages after the payout, as the rules give them from the race."""
    expected, messages = rules.settle(fortunes_before, stakes, final)
    snapshot = page.snapshot()
    test.assertEqual(texts(snapshot, FORTUNES), expected,
                     f"stakes {[s[:20] for s in stakes]} on cars at {final}")
    test.assertEqual([page.element(name).get_property("value") for name in FORTUNES], expected,
                     "the fortune boxes do not show the fortunes")
    test.assertEqual(texts(snapshot, STAKES), ["", "", "", ""])
    test.assertFalse(control(snapshot, "Eintragen")["visible"])
    test.assertTrue(control(snapshot, "StartRace")["enabled"])
    for name in CARS:
        test.assertEqual(control(snapshot, name)["left"], rules.OVALO_START)
    return expected, messages


class OvaloTest(webtest.GameTest):
    GAME = "ovalo/"

    # The page holds the form's client area at its size, every standard control at the pixel
    # rectangle the desktop gives it, as the element its kind asks for.
    def test_the_window_and_every_standard_control_have_their_desktop_pixels(self):
        page = self.open()
        self.assertEqual(page.js("document.title"), "Ovalo")
        self.assertEqual(page.js("(b => [b.width, b.height])("
                                 "document.getElementById('client').getBoundingClientRect())"),
                         [739, 338])
        self.assertEqual(page.js("(c => [c.getBoundingClientRect().width,"
                                 " c.getBoundingClientRect().height, c.width, c.height])("
                                 "document.querySelector('#client > canvas#drawn'))"),
                         [739, 338, 739, 338])
        snapshot = page.snapshot()
        for name, (tag, twips) in STANDARD_CONTROLS.items():
            with self.subTest(control=name):
                element = page.element(name)
                self.assertEqual(element.tag_name, tag)
                if tag == "input":
                    self.assertEqual(element.get_attribute("type"), "text")
                held = control(snapshot, name)
                self.assertEqual([held[k] for k in ("left", "top", "width", "height")],
                                 list(twips), "the snapshot's twips differ from the table")
                if name != "Eintragen":
                    self.assertRectInClient(page, name, rect_to_pixels(*twips))
        self.assertFalse(page.element("Eintragen").is_displayed())

        run_race(self, page, lambda: page.click("StartRace"))
        self.assertTrue(page.element("Eintragen").is_displayed())
        self.assertRectInClient(page, "Eintragen",
                                rect_to_pixels(*STANDARD_CONTROLS["Eintragen"][1]))

    # The cars are drawn one picture pixel on one CSS pixel, without smoothing: at ratio 2 as
    # 2 x 2 blocks of the same colour. The flag button shows the flag whole.
    def test_the_sprites_are_pixel_exact_at_device_pixel_ratios_1_and_2(self):
        sprites = webtest.sprites()
        for ratio in (1, 2):
            with self.subTest(device_pixel_ratio=ratio), self.other_browser(ratio) as other:
                page = self.open(browser_=other)
                self.assertEqual(page.js("devicePixelRatio"), ratio)
                self.assertEqual(page.js("(c => [c.width, c.height])("
                                         "document.getElementById('drawn'))"),
                                 [739 * ratio, 338 * ratio])
                shot = page.client_pixels()
                self.assertEqual((shot.width, shot.height), (739 * ratio, 338 * ratio))
                for name, (car, (left, top)) in PICTURES.items():
                    x, y, width, height = rect_to_pixels(left, top, *PICTURE_SIZE)
                    self.assertPicture(
                        shot.crop(x * ratio, y * ratio, width * ratio, height * ratio),
                        sprites[f"car{car}"].scaled(ratio), f"{name} at ratio {ratio}")
                x, y, width, height = rect_to_pixels(*STANDARD_CONTROLS["StartRace"][1])
                button = shot.crop(x * ratio, y * ratio, width * ratio, height * ratio)
                self.assertTrue(contains(button, sprites["flag"].scaled(ratio)),
                                f"the flag button does not show the flag at ratio {ratio}")

    # Two players stake with the mouse and race twice; each payout follows the rules from where
    # the race left the cars, the second from the fortunes the first reached.
    def test_a_whole_game_by_mouse_is_paid_out_by_the_rules_game_after_game(self):
        page = self.open()
        fortunes = [str(rules.STARTING_FORTUNE)] * 4
        for stakes in (["100", "", "250", "5"], ["", "40", "1200", "7"]):
            for name, stake in zip(STAKES, stakes):
                page.click(name)
                if stake:
                    page.keys(stake)
            self.assertEqual(texts(page.snapshot(), STAKES), stakes)
            race = run_race(self, page, lambda: page.click("StartRace"))
            page.watch_messages()
            page.click("Eintragen")
            messages = page.confirm_messages(
                lambda: not page.control("Eintragen")["visible"], "the payout")
            fortunes, expected_messages = check_settlement(self, page, fortunes, stakes,
                                                           race.final)
            self.assertEqual(messages, expected_messages)

    # The same with the keyboard alone: the focus starts on the first stake box, Tab passes the
    # stakes and the flag, the race leaves the focus on "Gewinne eintragen" and the payout on
    # the first stake box; keys pressed while the cars run change nothing; Tab and the space
    # bar on "E N D E" end the game.
    def test_a_whole_game_by_keyboard_is_paid_out_by_the_rules_and_ends_on_ende(self):
        page = self.open()
        fortunes = [str(rules.STARTING_FORTUNE)] * 4
        for stakes in (["100", "50", "", ""], ["20", "", "", "70"]):
            self.assertEqual(page.focused_name(), "Einsatz1")
            for name, stake in zip(STAKES, stakes):
                self.assertEqual(page.focused_name(), name)
                if stake:
                    page.keys(stake)
                page.keys(Keys.TAB)
            self.assertEqual(page.focused_name(), "StartRace")
            self.assertEqual(texts(page.snapshot(), STAKES), stakes)

            def start_and_press_keys():
                page.keys(Keys.SPACE)
                wait_until(lambda: page.js("window.__recorded.length") > 10,
                           "some passes of the race")
                self.assertIsNone(page.focused_name(),
                                  "a control has the focus while the cars run")
                page.keys(Keys.SPACE, Keys.ENTER)

            race = run_race(self, page, start_and_press_keys)
            self.assertFalse(page.js("formFace.ended"))
            self.assertEqual(page.focused_name(), "Eintragen")
            page.keys(Keys.SPACE)
            wait_until(lambda: not page.control("Eintragen")["visible"], "the payout")
            fortunes, _ = check_settlement(self, page, fortunes, stakes, race.final)
            self.assertEqual(page.focused_name(), "Einsatz1")

        for name in STAKES + ["StartRace"]:
            self.assertEqual(page.focused_name(), name)
            page.keys(Keys.TAB)
        self.assertEqual(page.focused_name(), "Beenden")
        page.keys(Keys.SPACE)
        check_ended(self, page)

    # "E N D E" in mid-race ends the program at the pump: no car moves on, no frame follows,
    # the payout never opens, and the page says that the game has ended.
    def test_ende_in_mid_race_ends_the_game_at_once(self):
        for way in ("click", "Tab and space"):
            with self.subTest(way=way):
                page = self.open()
                page.count_browser_frames()
                page.start_recording()
                page.click("StartRace")
                wait_until(lambda: page.js("window.__recorded.length") >= 50,
                           "50 passes of the race")
                if way == "click":
                    page.click("Beenden")
                else:
                    page.keys(Keys.TAB)
                    self.assertEqual(page.focused_name(), "Beenden")
                    page.keys(Keys.SPACE)
                check_ended(self, page)
                self.assertFalse(page.control("Eintragen")["visible"])
                self.assertTrue(all(left < rules.FINISH_LINE
                                    for left in positions(page.snapshot())))


    # No stake typed or pasted ends the program or leaves a fortune that is not a number: each
    # is settled by the rules, a stake beyond the range of numbers is named in a German message
    # in the page, and the game after goes on from the fortunes reached. Four bad stakes a race.
    def test_bad_stakes_are_settled_by_the_rules_and_the_next_game_goes_on(self):
        mixed = "Einsatz: 12 € " * (100_000 // 14 + 1)
        entries = [
            ("100,000 digits pasted", "paste", "9" * 100_000),
            ("100,000 mixed characters pasted", "paste", mixed[:100_000]),
            ("letters", "type", "abc"),
            ("digits then letters", "type", "25abc"),
            ("blanks only", "type", "    "),
            ("a tab and control characters pasted", "paste", "\t\x01\x7f"),
            ("a control character before digits pasted", "paste", "\x0112"),
            ("a control character inside digits pasted", "paste", "12\x7f3"),
            ("umlauts", "type", "ÄÖÜß"),
            ("Arabic-Indic digits", "type", "١٢٣"),
            ("full-width digits", "type", "１２"),
            ("1e309", "type", "1e309"),
            ("-0", "type", "-0"),
            ("0x10", "type", "0x10"),
            ("a number of 400 digits", "type", "9" * 400),
            ("a negative number of 400 digits", "type", "-" + "9" * 400),
            ("a stake far above the fortune", "type", "5000"),
        ]
        ordinary = [("an ordinary stake", "type", stake) for stake in ("10", "20", "30", "40")]
        rounds = [entries[i:i + 4] for i in range(0, len(entries), 4)]
        rounds[-1] += ordinary[len(rounds[-1]):]
        rounds.append(ordinary)

        page = self.open()
        fortunes = [str(rules.STARTING_FORTUNE)] * 4
        for entries_of_round in rounds:
            names = [entry[0] for entry in entries_of_round]
            stakes = []
            for box, (what, how, text) in zip(STAKES, entries_of_round):
                page.click(box)
                if how == "paste":
                    page.paste(text)
                else:
                    page.keys(text)
                shown = page.element(box).get_property("value")
                held = page.control(box)["text"]
                self.assertEqual(held, shown, f"{what}: the stake held is not what the box shows")
                limit = page.element(box).get_property("maxLength")
                if how == "type" or len(text) > 1000:
                    self.assertEqual(held, text if limit < 0 else text[:limit],
                                     f"{what}: the box holds {len(held)} characters")
                stakes.append(held)
            race = run_race(self, page, lambda: page.click("StartRace"))
            page.watch_messages()
            page.click("Eintragen")
            messages = page.confirm_messages(
                lambda: not page.control("Eintragen")["visible"], "the payout")
            self.assertFalse(page.js("formFace.ended"), f"{names} ended the game")
            fortunes, expected_messages = check_settlement(self, page, fortunes, stakes,
                                                           race.final)
            self.assertEqual(messages, expected_messages, f"the messages for {names}")
            self.assertFalse(page.is_shown("ended"))


def check_ended(test, page):
    """The program has ended: the page says so, and nothing runs on."""
    wait_until(lambda: page.js("formFace.ended"), "the end of the program")
    test.assertTrue(page.is_shown("ended"), "#ended is not shown after the end")
    test.assertTrue(page.by_id("ended").text.startswith("Das Spiel ist beendet."),
                    f"#ended says {page.by_id('ended').text!r}")
    at_end = page.snapshot()
    test.assertTrue(at_end["ended"])
    page.count_browser_frames()
    page.recorded()
    frames = page.browser_frames()
    wait_until(lambda: page.browser_frames() >= frames + 30, "30 browser frames after the end")
    later = page.snapshot()
    test.assertEqual(later["frames"], at_end["frames"], "the face delivered frames after the end")
    test.assertEqual(positions(later), positions(at_end), "a car moved after the end")
    test.assertEqual(page.recorded(), [], "afterFrame was called after the end")


def contains(picture, part):
    """Whether the part appears somewhere in the picture, pixel for pixel."""
    first = part.rows[0]
    for y in range(picture.height - part.height + 1):
        row = picture.rows[y]
        for x in range(picture.width - part.width + 1):
            if row[x:x + part.width] == first and all(
                    picture.rows[y + j][x:x + part.width] == part.rows[j]
                    for j in range(1, part.height)):
                return True
    return False


if __name__ == "__main__":
    webtest.main()
