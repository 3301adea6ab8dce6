#!/usr/bin/python3
# Bad input typed and pasted into Ovalo's stake boxes in Chromium: no crash, no fortune lost,
# the game goes on.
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


if __name__ == "__main__":
    webtest.main()
