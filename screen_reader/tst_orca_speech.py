#!/usr/bin/python3
# What Orca must say while a game is played with the keyboard alone, checked under the real Orca.
"""Plays one game under Orca and checks what Orca spoke against the table EXPECTED.

    /usr/bin/python3 screen_reader/tst_orca_speech.py --game build/betting_race/ovalo \\
        --scenario ovalo
"""

import argparse
import re
import sys
from dataclasses import dataclass

from orca_session import OVALO_PLAYERS, SessionError, run


@dataclass(frozen=True)
class Heard:
    """A line that Orca must speak, searched for in what it spoke from step first to step last
    (the step names of orca_session's scenarios). In the pattern, {winner} stands for the
    winner that Sprintaro's label shows, {fortune1} to {fortune4} for the fortunes that Ovalo
    shows after the payout."""

    why: str
    first: str
    last: str
    pattern: str
    once: bool = False  # and in the whole game not a second time


def fortune(k, colour):
    # The fortune that the game shows, as the number that ends what is said of the player.
    return rf"Spieler {k} \({colour}\)[^0-9-]*{{fortune{k}}}(?![0-9])"


EXPECTED = {
    "sprintaro": [
        Heard("the start button when the window opens", "start", "start", r"Auf die Plätze\.\.\."),
        Heard("the button's new caption as it appears", "fertig", "fertig", r"\.\.\.fertig\.\.\."),
        Heard("the button's new caption as it appears", "LOS", "LOS", r"\.\.\.LOS!!!"),
        Heard("the winner, once, when the ceremony names it", "race", "race", "{winner}",
              once=True),
        Heard('"Zurücksetzen" when the focus returns to the button', "race", "race",
              r"Zurücksetzen"),
    ],
    "ovalo": [
        Heard("the first stake box when the window opens", "start", "start",
              r"Einsatz Spieler 1 \(rot\)"),
        Heard("each stake box that Tab reaches", "Tab to stake 2", "Tab to stake 2",
              r"Einsatz Spieler 2 \(grün\)"),
        Heard("each stake box that Tab reaches", "Tab to stake 3", "Tab to stake 3",
              r"Einsatz Spieler 3 \(blau\)"),
        Heard("each stake box that Tab reaches", "Tab to stake 4", "Tab to stake 4",
              r"Einsatz Spieler 4 \(orange\)"),
        Heard("the flag button that Tab reaches", "Tab to the flag", "Tab to the flag",
              r"Rennen starten"),
        Heard("which car leads, or which cars, at the end of the race", "race", "race",
              r"Vorn: Auto \d \((rot|grün|blau|orange)\)"),
        Heard('"Gewinne eintragen", where the race leaves the focus', "race", "race",
              r"Gewinne eintragen"),
        *(Heard(f"player {k}'s new fortune, with the name, after the payout", "payout", "payout",
                fortune(k, colour)) for k, colour in OVALO_PLAYERS),
        # Alt+V changes nothing that the harness could wait for, so the step after it counts too.
        *(Heard(f"player {k}'s fortune again on Alt+V", "Alt+V", "Tab again to stake 2",
                fortune(k, colour)) for k, colour in OVALO_PLAYERS),
    ],
}


def check(scenario, transcript):
    """Returns the failures, one line each."""
    facts = transcript.facts
    if scenario == "sprintaro" and not facts["winner"]:
        return ["the ceremony named no winner in the label Sieger"]
    values = {f"fortune{k}": re.escape(v) for k, v in facts.get("fortunes", {}).items()}
    values["winner"] = re.escape(facts.get("winner") or "")
    failures = []
    for heard in EXPECTED[scenario]:
        pattern = re.compile(heard.pattern.format(**values))
        lines = transcript.lines_of(heard.first, heard.last)
        where = heard.first if heard.first == heard.last else f"{heard.first} … {heard.last}"
        if not any(pattern.search(line) for line in lines):
            failures.append(f"not heard in [{where}]: {heard.why}: /{pattern.pattern}/")
        elif heard.once:
            count = sum(1 for line in transcript.spoken if pattern.search(line))
            if count != 1:
                failures.append(f"heard {count} times in the game: {heard.why}: "
                                f"/{pattern.pattern}/")
    if scenario == "ovalo" and facts["exit_status"] != 0:
        failures.append(f'"E N D E" ended Ovalo with status {facts["exit_status"]}:\n'
                        f'{facts["game_output"]}')
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--scenario", required=True, choices=sorted(EXPECTED))
    args = parser.parse_args()
    try:
        transcript = run(args.game, args.scenario)
    except SessionError as error:
        print(f"FAIL: the game could not be played under Orca: {error}")
        return 1
    failures = check(args.scenario, transcript)
    print("What Orca spoke, step by step:")
    print(transcript)
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{len(failures)} failures" if failures else "Orca said all it must.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
