# Sprintaro played with the keyboard alone under Orca (screen_reader/orca_session.py), and what
# Orca must say of it (screen_reader/tst_orca_speech.py).
import re

from orca_session import BUTTON, RACE_TIMEOUT, Heard, MissingFact, Player

EXPECTED = [
    Heard("the start button when the window opens", "start", "start", r"Auf die Plätze\.\.\."),
    Heard("the button's new caption as it appears", "fertig", "fertig", r"\.\.\.fertig\.\.\."),
    Heard("the button's new caption as it appears", "LOS", "LOS", r"\.\.\.LOS!!!"),
    Heard("the winner, once, when the ceremony names it", "race", "race", "{winner}", once=True),
    Heard('"Zurücksetzen" when the focus returns to the button', "race", "race",
          r"Zurücksetzen"),
]


def play(session, game):
    """One race at speed 50: the countdown, the race, the ceremony and the reset."""
    p = Player(session, game)
    p.step("start", until=p.focus_is(BUTTON, "Auf die Plätze..."),
           received=f"[{BUTTON} | Auf die Plätze...]")
    for name, caption in (("fertig", "...fertig..."), ("LOS", "...LOS!!!")):
        p.step(name, keys=["space"], until=p.focus_is(BUTTON, caption),
               received=f"[{BUTTON} | {caption}]")
    ceremony = p.focus_is(BUTTON, "Zurücksetzen")
    ceremony.__doc__ = 'the ceremony gives the focus to the button "Zurücksetzen"'
    p.step("race", keys=["space"], until=ceremony, timeout=RACE_TIMEOUT,
           received=f"[{BUTTON} | Zurücksetzen]")
    winner = next((name for role, name, _, _ in game.objects()
                   if role == "label" and name.startswith("Fahrzeug ")), None)
    p.step("reset", keys=["space"], until=p.focus_is(BUTTON, "Auf die Plätze..."),
           received=f"[{BUTTON} | Auf die Plätze...]")
    # Sprintaro has no control that ends it.
    game.process.terminate()
    p.end()
    return p.transcript(winner=winner)


def pattern_values(facts):
    if not facts["winner"]:
        raise MissingFact("the ceremony named no winner in the label Sieger")
    return {"winner": re.escape(facts["winner"])}


def more_failures(facts):
    return []
