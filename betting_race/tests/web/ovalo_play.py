# Ovalo played in the browser: a race watched pass by pass and checked against the rules, the
# payout with its messages, and the end of the program.
import sys

import rules
from browser import wait_until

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


def enter_winnings(page):
    """Clicks "Gewinne eintragen" and confirms every message of the payout; their texts."""
    page.watch_messages()
    page.click("Eintragen")
    return page.confirm_messages(lambda: not page.control("Eintragen")["visible"], "the payout")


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
