#!/usr/bin/python3
# Bad input typed and pasted into Ovalo's stake boxes in Chromium: no crash, no fortune lost,
# the game goes on.
import browser
import rules
import webtest
from ovalo_play import STAKES, check_settlement, enter_winnings, run_race


class OvaloBadInputTest(webtest.GameTest):
    GAME = "ovalo/"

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
            messages = enter_winnings(page)
            self.assertFalse(page.js("formFace.ended"), f"{names} ended the game")
            fortunes, expected_messages = check_settlement(self, page, fortunes, stakes,
                                                           race.final)
            self.assertEqual(messages, expected_messages, f"the messages for {names}")
            self.assertFalse(page.is_shown("ended"))

    # What a stake box cannot hold, or what would make it show another stake than the one
    # settled, is dropped as it is pasted: the box shows what the game holds, and typing goes on
    # where the caret stood among the kept characters.
    def test_a_stake_box_shows_what_the_game_holds(self):
        page = self.open()
        box = STAKES[0]
        element = f"document.querySelector('[data-name={box}]')"
        for what, paste, typed, expected in [
            ("a NUL", "12\u00003", "", "123"),
            ("a right-to-left override", "1\u202e005", "", "1005"),
            ("a zero-width space", "5\u200b00", "", "500"),
            ("a byte order mark and a soft hyphen", "\ufeff1\u00ad0", "", "10"),
            ("a tag character beyond U+FFFF, a car kept", "\U000E00411\U0001F697", "", "1\U0001F697"),
            ("a zero-width joiner, then digits typed", "4\u200d", "00", "400"),
        ]:
            with self.subTest(what=what):
                page.click(box)
                page.run(f"{element}.select()")
                page.paste(paste)
                page.keys(typed)
                self.assertEqual(page.element(box).get_property("value"), expected)
                browser.wait_until(lambda: page.control(box)["text"] == expected,
                                   f"the game to hold {expected!r} after {what}")
        # A clipboard carries no lone surrogate (it gives U+FFFD in its place); an input method
        # or a screen reader writes the element's value as it is.
        page.run(f"const e = {element}; e.value = '7' + String.fromCharCode(0xD800) + '8' + "
                 "String.fromCharCode(0xDC00); e.dispatchEvent(new Event('input'));")
        self.assertEqual(page.element(box).get_property("value"), "78")
        browser.wait_until(lambda: page.control(box)["text"] == "78",
                           "the game to hold 78 after lone surrogates")


if __name__ == "__main__":
    webtest.main()
