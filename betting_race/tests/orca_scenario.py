# Ovalo played with the keyboard alone under Orca (screen_reader/orca_session.py), and what Orca
# must say of it (screen_reader/tst_orca_speech.py).
import re

from orca_session import BUTTON, RACE_TIMEOUT, Heard, Player, tail

PLAYERS = [(1, "rot"), (2, "grün"), (3, "blau"), (4, "orange")]
STAKES = ["100", "200", "300", "400"]


def fortune(k, colour):
    # The fortune that the game shows, as the number that ends what is said of the player.
    return rf"Spieler {k} \({colour}\)[^0-9-]*{{fortune{k}}}(?![0-9])"


EXPECTED = [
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
            fortune(k, colour)) for k, colour in PLAYERS),
    # Alt+V changes nothing that the harness could wait for, so the step after it counts too.
    *(Heard(f"player {k}'s fortune again on Alt+V", "Alt+V", "Tab again to stake 2",
            fortune(k, colour)) for k, colour in PLAYERS),
]


def play(session, game):
    """One game: four stakes, the race, the payout, the fortunes asked for again, the end."""
    p = Player(session, game)
    stakes = [("text", f"Einsatz Spieler {k} ({colour})") for k, colour in PLAYERS]
    fortunes = [("text", f"Vermögen Spieler {k} ({colour})") for k, colour in PLAYERS]
    flag = (BUTTON, "Rennen starten")
    ende = (BUTTON, "Ende")

    def tab(name, target):
        p.step(name, keys=["Tab"], until=p.focus_is(*target), received="[%s | %s]" % target)

    p.step("start", until=p.focus_is(*stakes[0]), received="[%s | %s]" % stakes[0])
    for k, (box, stake) in enumerate(zip(stakes, STAKES), start=1):
        def typed(box=box, stake=stake):
            return game.text(*box) == stake

        typed.__doc__ = f"[{box[0]} | {box[1]}] holds {stake}"
        p.step(f"stake {k}", typed=stake, until=typed, received="[%s | %s]" % box)
        tab(f"Tab to stake {k + 1}" if k < 4 else "Tab to the flag",
            stakes[k] if k < 4 else flag)
    before = [game.text(*box) for box in fortunes]
    p.step("race", keys=["space"], until=p.focus_is(BUTTON, "Gewinne eintragen"),
           timeout=RACE_TIMEOUT, received=f"[{BUTTON} | Gewinne eintragen]")

    def settled():
        """every fortune has changed and the focus is in the first stake box"""
        return (game.focused() == stakes[0] and
                all(game.text(*box) != old for box, old in zip(fortunes, before)))

    p.step("payout", keys=["space"], until=settled, received="[%s | %s]" % stakes[0])
    after = {k: game.text(*box) for (k, _), box in zip(PLAYERS, fortunes)}
    p.step("Alt+V", keys=["alt+v"], released="v")
    for k in range(2, 5):
        tab(f"Tab again to stake {k}", stakes[k - 1])
    tab("Tab again to the flag", flag)
    tab("Tab to Ende", ende)
    p.step("Ende", keys=["space"])
    status = p.end()
    return p.transcript(fortunes=after, exit_status=status,
                        game_output=tail(session.output("game")) if status else "")


def pattern_values(facts):
    return {f"fortune{k}": re.escape(v) for k, v in facts["fortunes"].items()}


def more_failures(facts):
    if facts["exit_status"] != 0:
        return [f'"E N D E" ended Ovalo with status {facts["exit_status"]}:\n'
                f'{facts["game_output"]}']
    return []
