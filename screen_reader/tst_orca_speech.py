#!/usr/bin/python3
# What Orca must say while a game is played with the keyboard alone, checked under the real Orca.
"""Plays one game's scenario under Orca and checks what Orca spoke against its table EXPECTED,
in the game's program or in its page of the browser's site in Chromium.

    /usr/bin/python3 screen_reader/tst_orca_speech.py --game build/FOLDER/NAME \\
        --scenario FOLDER/tests/orca_scenario.py
    PYTHONPATH=runtime/web/tests /usr/bin/python3 screen_reader/tst_orca_speech.py \\
        --site build-web/site --page NAME/ --scenario FOLDER/tests/orca_scenario.py
"""

import argparse
import re
import sys

from orca_session import MissingFact, SessionError, load_scenario, run


def check(scenario, transcript):
    """Returns the failures, one line each."""
    facts = transcript.facts
    try:
        values = scenario.pattern_values(facts)
    except MissingFact as missing:
        return [str(missing)]
    failures = []
    for heard in scenario.EXPECTED:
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
    return failures + scenario.more_failures(facts)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--game", help="the game's program")
    where.add_argument("--site", help="the browser's site, served on this machine")
    parser.add_argument("--page", help="the game's page in the site, NAME/")
    parser.add_argument("--browser", choices=("chromium", "firefox"), default="chromium")
    parser.add_argument("--scenario", required=True,
                        help="the game's scenario, tests/orca_scenario.py in its folder")
    args = parser.parse_args()
    try:
        scenario = load_scenario(args.scenario)
        if args.site:
            import browser  # the browser tests' server, runtime/web/tests
            with browser.Site(args.site) as site:
                transcript = run(None, scenario, page_url=site.url(args.page),
                                 browser=args.browser)
        else:
            transcript = run(args.game, scenario)
    except SessionError as error:
        print(f"FAIL: the game could not be played under Orca: {error}")
        return 1
    failures = check(scenario, transcript)
    print("What Orca spoke, step by step:")
    print(transcript)
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{len(failures)} failures" if failures else "Orca said all it must.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
