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

    # The page takes the display's refresh rate for the median of the last 30 gaps between its
    # refreshes: after each refresh until 30 gaps have come since a pause, then after every 30th,
    # of the 30 gaps since. Each case begins after a pause, well before the page's own refreshes,
    # which then come after a pause and measure the display again.
    def test_the_refresh_rate_is_the_median_of_the_last_thirty_gaps(self):
        page = self.open()
        page.wait_for("formFace.ready", "the window")
        scattered = [5 + (n * 37) % 61 for n in range(90)]
        for gaps in ([16.5] * 20 + [8.25] * 20, scattered, [8.25] * 40 + [300, 16.5, 17, 12, 20]):
            with self.subTest(gaps=gaps[:3]):
                rates = page.js(f"""(() => {{
                    const face = formFace;
                    let time = performance.now() - 1e6;
                    face.lastRefresh = time - 1000;
                    face.countRefresh(time);
                    return {gaps}.map((gap) => (face.countRefresh(time += gap), face.reportedRate));
                }})()""")
                expected = []
                since_pause = []
                rate = 0
                for gap in gaps:
                    since_pause = [] if gap > 250 else since_pause + [gap]
                    count = len(since_pause)
                    if count <= 30 or count % 30 == 0:
                        ordered = sorted(since_pause[-30:])
                        rate = 1000 / ordered[len(ordered) // 2] if ordered else 0
                    expected.append(rate)
                for got, want in zip(rates, expected, strict=True):
                    self.assertAlmostEqual(got, want)

if __name__ == "__main__":
    webtest.main()
