#!/usr/bin/python3
# A handler that pumps: suspended until its next frame on every way that the program's code
# takes to the pump, and, on a way that Asyncify's list of the functions it instruments cannot
# hold (through the page), the game ended with the German error message rather than the
# handler's rest run while it waits and once again after.
import webtest
from browser import wait_until

ABORTED = "Das Spiel ist auf einen Fehler gestoßen und wurde beendet."
PASSES = 10


class PumpTest(webtest.GameTest):
    GAME = "pump_form/"

    # Through a function pointer the handler runs once, frame by frame, to its end; through the
    # page the game ends at the pump, and the handler neither reaches its end nor starts again.
    def test_a_pump_runs_once_to_its_end_or_ends_the_game_where_asyncify_cannot_follow(self):
        for button, aborts in (("ThroughPointer", False), ("ThroughPage", True)):
            with self.subTest(button=button):
                page = self.open()
                page.wait_for("formFace.ready", "the window")
                frames = page.snapshot()["frames"]
                page.click(button)
                if aborts:
                    wait_until(lambda: page.js("formFace.ended"), "the end of the game")
                    lines = page.js("Array.from(document.querySelectorAll('#ended p'),"
                                    " p => p.textContent)")
                    self.assertIn(ABORTED, lines)
                    self.assertEqual(page.js("window.pumpForm"), {"started": 1, "ended": 0},
                                     "the handler ran on while it was suspended")
                else:
                    wait_until(lambda: page.control("Done")["caption"] != "", "the handler's end")
                    self.assertEqual(page.control("Done")["caption"], "1 begonnen, 1 beendet")
                    self.assertGreaterEqual(page.snapshot()["frames"], frames + PASSES,
                                            "the pump returned before its frames")
                    self.assertFalse(page.js("formFace.ended"))


if __name__ == "__main__":
    webtest.main()
