#!/usr/bin/python3
# Ovalo in headless Chromium: the window to the pixel, whole games by mouse and by keyboard, the
# race at the display's rate, the payout by the rules and the end in mid-race.
import rules
import webtest
from browser import Keys, wait_until
from ovalo_play import (STAKES, check_ended, check_settlement, control, enter_winnings,
                        positions, run_race, texts)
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
                    # The stakes are typed, on a phone's keyboard of digits.
                    self.assertEqual(element.get_attribute("inputmode"),
                                     "decimal" if name in STAKES else None)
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
        for ratio in (1, 2):
            with self.subTest(device_pixel_ratio=ratio), self.other_browser(ratio) as other:
                page = self.open(browser_=other)
                self.assertSpritesPixelExact(page, ratio)

    def assertSpritesPixelExact(self, page, ratio):
        sprites = webtest.sprites()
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

    # At a scale that lays the window's pixels across fractions of the display's (1000 x 700 CSS
    # pixels give about 1.35), a car painted over where it was leaves nothing of itself: after a
    # race the canvas is what a paint of the whole window gives, pixel for pixel.
    def test_a_race_at_a_fractional_scale_leaves_no_seams(self):
        page = self.open(viewport=(1000, 700))
        scale = page.js("formFace.scale")
        self.assertNotEqual(scale, round(scale), "the window is shown at a whole scale")
        page.click("StartRace")
        wait_until(lambda: page.control("Eintragen")["visible"], "the end of the race", 120)
        differing = page.js("""(() => {
            const canvas = document.getElementById('drawn');
            const read = () => canvas.getContext('2d')
                .getImageData(0, 0, canvas.width, canvas.height).data;
            const raced = read();
            formFace.module._form_repaint_window();
            const painted = read();
            let differing = 0;
            for (let at = 0; at < raced.length; at += 4)
                if (raced[at] !== painted[at] || raced[at + 1] !== painted[at + 1]
                        || raced[at + 2] !== painted[at + 2])
                    differing += 1;
            return differing;
        })()""")
        self.assertEqual(differing, 0, "the race left pixels that a paint of the window has not")

    # A new device pixel ratio (a zoom, a move to another screen) repaints the window at once
    # at the new ratio: while the cars run, while a message of the payout waits for OK, and after
    # the end, when no handler runs any more. Text painted anew is smoother than its old pixels
    # scaled up as blocks; a canvas cleared by its new size has no edges at all.
    def test_the_window_is_painted_anew_for_each_device_pixel_ratio(self):
        page = self.open()

        def check_painted_anew(moment):
            page.change_device_pixel_ratio(2)
            wait_until(lambda: page.drawn_uneven_blocks(2) > 0,
                       f"the window to be painted anew at ratio 2 {moment}")
            page.change_device_pixel_ratio(1)

        # A stake beyond the range of numbers: the payout names it in a message.
        page.click("Einsatz1")
        page.paste("9" * 400)
        page.click("StartRace")
        page.wait_for("!formFace.snapshot().controls.find(c => c.name === 'StartRace').enabled",
                      "the race to start")
        check_painted_anew("during the race")
        self.assertFalse(page.control("Eintragen")["visible"], "the race ended too soon to tell")
        wait_until(lambda: page.control("Eintragen")["visible"], "the end of the race", 120)

        page.watch_messages()
        page.click("Eintragen")
        page.wait_for("document.getElementById('message').open", "a message of the payout")
        check_painted_anew("while a message is open")
        self.assertTrue(page.js("document.getElementById('message').open"))
        page.confirm_messages(lambda: not page.control("Eintragen")["visible"], "the payout")

        page.click("Beenden")
        wait_until(lambda: page.js("formFace.ended"), "the end of the program")
        check_painted_anew("after the end")

    # While the race runs the locked flag button shows its flag greyed, as the desktop does, and
    # the flag's own pixels once it is enabled again.
    def test_the_locked_flag_button_shows_its_flag_greyed(self):
        page = self.open()
        flag = webtest.sprites()["flag"]
        x, y, width, height = rect_to_pixels(*STANDARD_CONTROLS["StartRace"][1])

        def button():
            return page.client_pixels().crop(x, y, width, height)

        self.assertTrue(contains(button(), flag), "the enabled button does not show the flag")
        page.click("StartRace")
        page.wait_for("!formFace.snapshot().controls.find(c => c.name === 'StartRace').enabled",
                      "the race to start")
        # Paler: no pixel of the locked button is as dark as the flag's black.
        locked = wait_until(lambda: (lambda shown: not contains(shown, flag) and shown)(button()),
                            "the flag to be greyed")
        self.assertNotIn((0, 0, 0), locked.colours(), "the locked flag is not greyed")
        wait_until(lambda: page.control("Eintragen")["visible"], "the end of the race", 120)
        enter_winnings(page)
        wait_until(lambda: contains(button(), flag), "the flag to show again")

    # Two players stake with the mouse and race twice; each payout follows the rules from where
    # the race left the cars, the second from the fortunes the first reached. The caret of the
    # box typed into last stays with the box as the race runs, not in the page's selection,
    # where the browser would work out its place at every frame.
    def test_a_whole_game_by_mouse_is_paid_out_by_the_rules_game_after_game(self):
        page = self.open()
        fortunes = [str(rules.STARTING_FORTUNE)] * 4

        def start_by_mouse():
            page.click("StartRace")
            wait_until(lambda: page.js("window.__recorded.length") > 10, "some passes of the race")
            self.assertEqual(page.js("getSelection().rangeCount"), 0,
                             "a caret is left in the page's selection while the cars run")

        for stakes in (["100", "", "250", "5"], ["", "40", "1200", "7"]):
            for name, stake in zip(STAKES, stakes):
                page.click(name)
                if stake:
                    page.keys(stake)
            self.assertEqual(texts(page.snapshot(), STAKES), stakes)
            race = run_race(self, page, start_by_mouse)
            messages = enter_winnings(page)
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

    # What is typed and clicked while the page shows the window ahead of the game's program, the
    # game takes once it runs, in order: a stake typed into the first box, Tab, a stake pasted
    # into the second with an invisible character that the box then drops; a click on "E N D E"
    # ends the game.
    def test_what_is_done_before_the_game_runs_is_done_once_it_runs(self):
        page = self.open_held()
        self.assertEqual(page.focused_name(), "Einsatz1")
        page.keys("250", Keys.TAB)
        page.paste("1\u200b00")
        self.let_run(page)
        self.assertEqual(texts(page.snapshot(), STAKES), ["250", "100", "", ""])
        self.assertEqual(page.js("document.activeElement.value"), "100")
        self.assertEqual(page.snapshot()["focused"], "Einsatz2")
        self.assertFalse(page.js("formFace.ended"))

        page = self.open_held()
        page.click("Beenden")
        self.assertFalse(page.js("formFace.ended"))
        page.start_recording()
        self.let_run(page)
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
                    # Pressed at once after Tab, the space bar acts on the control that Tab
                    # reached, though the race's handler waits for its next frame.
                    page.keys(Keys.TAB, Keys.SPACE)
                wait_until(lambda: page.js("formFace.ended"), "the end of the program")
                # The pass that moved the cars last is the one whose pump took the end: it
                # reported no frame, and no pass came after it.
                last_reported = positions(page.recorded()[-1]["snapshot"])
                at_end = positions(page.snapshot())
                for k, (was, left) in enumerate(zip(last_reported, at_end), 1):
                    self.assertTrue(0 <= left - was <= rules.LONGEST_STEP,
                                    f"car {k} went on from {was} to {left} after the end")
                check_ended(self, page)
                self.assertFalse(page.control("Eintragen")["visible"])
                self.assertTrue(all(left < rules.FINISH_LINE for left in at_end))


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
