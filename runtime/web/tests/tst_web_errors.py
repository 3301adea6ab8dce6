#!/usr/bin/python3
# A run-time error in the browser: its German message in the page, and the program ended with
# nothing left running, also when the handler was suspended in a pump.
import webtest
from browser import wait_until

# What the run time reports for each kind of error, line by line.
OVERFLOW = ["Laufzeitfehler: Überlauf.", "Das Programm wird beendet."]
INVALID = ["Laufzeitfehler: Ungültige Rechenoperation.", "Das Programm wird beendet."]
ENDED = "Das Spiel ist beendet."


class RunTimeErrorTest(webtest.GameTest):
    GAME = "error_form/"

    # Each error's German message stands in the page, the game has ended: no control takes a
    # click, no frame follows, no handler runs on.
    def test_a_run_time_error_shows_its_german_message_and_ends_the_game(self):
        for button, message in (("Overflow", OVERFLOW), ("Invalid", INVALID),
                                ("DuringPump", OVERFLOW)):
            with self.subTest(button=button):
                page = self.open()
                self.assertFalse(page.is_shown("ended"))
                page.count_browser_frames()
                page.start_recording()
                page.click(button)
                wait_until(lambda: page.js("formFace.ended"), "the end of the program")
                lines = page.js("Array.from(document.querySelectorAll('#ended p'),"
                                " p => p.textContent)")
                self.assertEqual(lines[:len(message)], message, "#ended does not report it")
                self.assertTrue(any(line.startswith(ENDED) for line in lines), lines)
                self.assertTrue(page.is_shown("ended"))
                self.assertEqual(page.by_id("ended").get_attribute("role"), "alert")
                self.assertFalse(page.js("document.getElementById('message').open"),
                                 "a message dialog is left open")
                if button == "DuringPump":
                    self.assertEqual(len(page.recorded()), 30, "passes before the error")
                at_end = page.snapshot()
                self.assertTrue(at_end["ended"])
                frames = page.browser_frames()
                for name in ("Overflow", "Invalid", "DuringPump"):
                    self.assertFalse(page.element(name).is_enabled(), f"{name} is open")
                wait_until(lambda: page.browser_frames() >= frames + 30,
                           "30 browser frames after the end")
                self.assertEqual(page.snapshot()["frames"], at_end["frames"],
                                 "the face delivered frames after the end")
                self.assertEqual(page.recorded(), [], "a handler ran on after the end")


if __name__ == "__main__":
    webtest.main()
