#!/usr/bin/python3
# Sprintaro in headless Chromium: the window to the pixel, the countdown, the first race after
# the page loads tick for tick as the desktop runs it, the flag, the ceremony and the reset.
import rules
import webtest
from browser import Keys, wait_until
from pixels import rect_to_pixels
from run_time_rules import single

# The standard controls in twips, from the form's table.
STANDARD_CONTROLS = {
    "B_Start": ("button", (3360, 3480, 1575, 495)),
    "Speed": ("input", (3360, 4080, 1575, 255)),
}
FLAG = (5880, 3480, 750, 630)  # Zielflagge
CAR_LANES = {"Auto1": (1, 600), "Auto2": (2, 1320), "Auto3": (3, 2040), "Auto4": (4, 2760)}
CARS = list(CAR_LANES)

COUNTDOWN = ["Auf die Plätze...", "...fertig...", "...LOS!!!"]
RESET = "Zurücksetzen"
RACE_DEADLINE = 120  # some 5 s at 60 Hz; a loaded machine renders fewer frames a second

# The first race after a start at speed 50, as the desktop runs it. The same figures come from
# rules.sprintaro_race; they are written here as well so that a fault in that oracle cannot hide
# one in the page. Printed by the native build's race trace on the headless face, seeded as an
# unseeded program is: `race_trace sprintaro 9600629759793949339` (0x853c49e6748fea9b) gives the
# run-out from tick 225 and, at tick 273, the ceremony with these positions.
DESKTOP_RACE_TICKS = 224
DESKTOP_RUN_OUT_TICKS = 48
DESKTOP_WINNER = "Fahrzeug 1 (ROT)"
DESKTOP_FINAL = (7367.78857421875, 7138.4609375, 7309.216796875, 7095.4541015625)


def control(snapshot, name):
    return next(c for c in snapshot["controls"] if c["name"] == name)


def positions(snapshot):
    # The snapshot writes a single with nine significant digits, which tell every single apart.
    return tuple(single(control(snapshot, car)["left"]) for car in CARS)


def caption(page):
    return page.control("B_Start")["caption"]


class SprintaroTest(webtest.GameTest):
    GAME = "sprintaro/"

    # The page holds the form's client area at its size, the start button and the speed bar at
    # the pixel rectangles the desktop gives them, as the elements their kinds ask for.
    def test_the_window_and_every_standard_control_have_their_desktop_pixels(self):
        page = self.open()
        self.assertEqual(page.js("document.title"), "Sprintaro")
        self.assertEqual(page.js("(b => [b.width, b.height])("
                                 "document.getElementById('client').getBoundingClientRect())"),
                         [734, 303])
        snapshot = page.snapshot()
        for name, (tag, twips) in STANDARD_CONTROLS.items():
            with self.subTest(control=name):
                element = page.element(name)
                self.assertEqual(element.tag_name, tag)
                held = control(snapshot, name)
                self.assertEqual([held[k] for k in ("left", "top", "width", "height")],
                                 list(twips), "the snapshot's twips differ from the table")
                self.assertRectInClient(page, name, rect_to_pixels(*twips))
        speed = page.element("Speed")
        self.assertEqual([speed.get_attribute(a) for a in ("type", "min", "max", "value")],
                         ["range", "50", "300", "50"])

    # The cars stand pixel-exact in their lanes at ratio 1 and 2, one picture pixel on one CSS
    # pixel, and the flag is not shown before a race.
    def test_the_cars_are_pixel_exact_at_device_pixel_ratios_1_and_2(self):
        sprites = webtest.sprites()
        for ratio in (1, 2):
            with self.subTest(device_pixel_ratio=ratio), self.other_browser(ratio) as other:
                page = self.open(browser_=other)
                shot = page.client_pixels()
                self.assertEqual((shot.width, shot.height), (734 * ratio, 303 * ratio))
                for name, (car, top) in CAR_LANES.items():
                    x, y, width, height = rect_to_pixels(rules.SPRINTARO_START, top, 990, 405)
                    self.assertPicture(
                        shot.crop(x * ratio, y * ratio, width * ratio, height * ratio),
                        sprites[f"car{car}"].scaled(ratio), f"{name} at ratio {ratio}")
                x, y, width, height = rect_to_pixels(*FLAG)
                self.assertTrue(shot.crop(x * ratio, y * ratio, width * ratio, height * ratio)
                                .differences(sprites["flag"].scaled(ratio)),
                                "the flag shows before the race")

    # Three clicks count down and start the race; the first race after the page loads runs the
    # desktop's course tick for tick, one tick a frame: 224 race ticks, 48 run-out ticks, car 1
    # the winner at the same twips. The flag shows from its tick on, the ceremony names the
    # winner in Sieger and the live region, and the reset puts everything back.
    def test_the_first_race_after_loading_runs_the_desktops_course_to_the_twip(self):
        ticks, flag_tick, winner = rules.sprintaro_race(speed=50)
        phases = [phase for phase, _ in ticks]
        self.assertEqual((phases.count("race"), phases.count("run-out"), winner,
                          ticks[-1][1]),
                         (DESKTOP_RACE_TICKS, DESKTOP_RUN_OUT_TICKS, DESKTOP_WINNER,
                          DESKTOP_FINAL), "the oracle no longer runs the desktop's race")

        page = self.open()
        self.assertEqual(page.focused_name(), "B_Start")
        self.assertEqual(caption(page), COUNTDOWN[0])
        button = page.element("B_Start")
        for now, next_caption in zip(COUNTDOWN, COUNTDOWN[1:]):
            self.assertEqual(button.text, now)
            page.click("B_Start")
            self.assertEqual(caption(page), next_caption)
            wait_until(lambda: button.text == next_caption, f"the button to say {next_caption}")
            self.assertFalse(page.control("Zielflagge")["visible"])
        start = page.snapshot()
        self.assertEqual(positions(start), (rules.SPRINTARO_START,) * 4)
        page.count_browser_frames()
        page.start_recording()
        page.click("B_Start")
        wait_until(lambda: page.control("B_Start")["enabled"], "the end of the ceremony",
                   RACE_DEADLINE)
        records = page.recorded()
        recorded = [r["snapshot"] for r in records]
        end = page.snapshot()

        # The face reports every tick of the timers once, each in the frame after the last.
        self.assertEqual(len(recorded), len(ticks), "ticks reported by the page")
        for number, ((phase, expected), snapshot) in enumerate(zip(ticks, recorded)):
            self.assertEqual(positions(snapshot), expected, f"tick {number} ({phase})")
            if number > 0:
                self.assertEqual(snapshot["frames"] - recorded[number - 1]["frames"], 1,
                                 f"tick {number} ({phase}) did not come in the frame after "
                                 "the one before")
            self.assertEqual(control(snapshot, "Zielflagge")["visible"], number >= flag_tick,
                             f"the flag at tick {number}; it shows from tick {flag_tick} on")
        # The page's own count of the browser's frames: no frame without a tick, none with two.
        frames = records[-1]["browserFrames"] - records[0]["browserFrames"]
        self.assertLessEqual(abs(frames - (len(ticks) - 1)), 1,
                             f"{len(ticks)} ticks took {frames} browser frames")

        self.assertEqual(positions(end), DESKTOP_FINAL)
        self.assertEqual(control(end, "Sieger")["caption"], DESKTOP_WINNER)
        self.assertEqual(control(end, "B_Start")["caption"], RESET)
        wait_until(lambda: page.by_id("live").get_attribute("textContent").strip()
                   == DESKTOP_WINNER, f"the live region to say {DESKTOP_WINNER}")
        wait_until(lambda: button.text == RESET, "the button to say Zurücksetzen")
        self.assertEqual(page.focused_name(), "B_Start")
        sprites = webtest.sprites()
        x, y, width, height = rect_to_pixels(*FLAG)
        self.assertPicture(page.client_pixels().crop(x, y, width, height), sprites["flag"],
                           "Zielflagge after the race")

        page.click("B_Start")
        after = page.snapshot()
        self.assertEqual(control(after, "B_Start")["caption"], COUNTDOWN[0])
        self.assertEqual(control(after, "Sieger")["caption"], "")
        self.assertFalse(control(after, "Zielflagge")["visible"])
        self.assertEqual(positions(after), (rules.SPRINTARO_START,) * 4)
        wait_until(lambda: page.client_pixels().crop(x, y, width, height)
                   .differences(sprites["flag"]), "the flag to go at the reset")

    # Two races counted down, sped up and reset without a mouse: the space bar on the start
    # button, the focus on the speed bar while the button is locked, the arrows on the bar, Tab
    # and Shift+Tab between the two, and the focus back on the button after the ceremony.
    def test_two_races_can_be_played_with_the_keyboard_alone(self):
        page = self.open()
        self.assertEqual(page.focused_name(), "B_Start")
        for next_caption in COUNTDOWN[1:]:
            page.keys(Keys.SPACE)
            self.assertEqual(caption(page), next_caption)
        page.keys(Keys.SPACE)
        self.assertFalse(page.control("B_Start")["enabled"])
        wait_until(lambda: page.focused_name() == "Speed", "the focus to pass to the speed bar")
        wait_until(lambda: page.control("Auto1")["left"] > rules.SPRINTARO_START,
                   "the race to begin")
        page.keys(Keys.ARROW_RIGHT)
        self.assertEqual(page.control("Speed")["value"], 60)
        wait_until(lambda: page.control("B_Start")["enabled"], "the end of the first race",
                   RACE_DEADLINE)
        self.assertEqual(caption(page), RESET)
        self.assertNotEqual(page.control("Sieger")["caption"], "")
        self.assertEqual(page.focused_name(), "B_Start")
        page.keys(Keys.SPACE)
        self.assertEqual(caption(page), COUNTDOWN[0])

        page.keys(Keys.TAB)
        self.assertEqual(page.focused_name(), "Speed")
        page.keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.assertEqual(page.control("Speed")["value"], 80)
        page.shift_tab()
        self.assertEqual(page.focused_name(), "B_Start")
        page.keys(Keys.SPACE, Keys.SPACE, Keys.SPACE)
        wait_until(lambda: page.control("B_Start")["enabled"], "the end of the second race",
                   RACE_DEADLINE)
        self.assertEqual(caption(page), RESET)
        self.assertEqual(page.control("Speed")["value"], 80)
        page.keys(Keys.SPACE)
        self.assertEqual(caption(page), COUNTDOWN[0])
        self.assertEqual(page.focused_name(), "B_Start")


if __name__ == "__main__":
    webtest.main()
