# Ovalo's rules in Python, for the browser tests to hold the browser's figures against: the race's
# bounds and the payout, on the run time's rules.
"""One oracle per rule, independent of the build under test."""

from run_time_rules import number_to_text, text_to_number

STARTING_FORTUNE = 1000
OVALO_START = 240.0
FINISH_LINE = 9480.0  # ZielLinie's x
LONGEST_STEP = 49
PAYOUT_FACTOR = 3


def stake_too_large(player):
    return f"Der Einsatz von Spieler {player} ist zu groß. Sein Vermögen bleibt unverändert."


def fortune_too_large(player):
    return f"Das Vermögen von Spieler {player} ist zu groß. Es bleibt unverändert."


def fortune_would_be_too_large(player):
    return f"Das Vermögen von Spieler {player} würde zu groß werden. Es bleibt unverändert."


def settle(fortune_texts, stake_texts, positions):
    """The payout: the leaders gain three times the stake, the others lose it; a stake, fortune
    or new fortune beyond the range of numbers leaves the fortune and is named in a message.
    The fortunes as the boxes show them after it, and the messages in order."""
    lead = max(positions)
    fortunes = list(fortune_texts)
    messages = []
    for k in range(4):
        stake = text_to_number(stake_texts[k])
        fortune = text_to_number(fortune_texts[k])
        if stake is None:
            messages.append(stake_too_large(k + 1))
        elif fortune is None:
            messages.append(fortune_too_large(k + 1))
        else:
            settled = (fortune + stake * PAYOUT_FACTOR if positions[k] == lead
                       else fortune - stake)
            if settled in (float("inf"), float("-inf")):
                messages.append(fortune_would_be_too_large(k + 1))
            else:
                fortunes[k] = number_to_text(settled)
    return fortunes, messages


def leaders_text(positions):
    """What the screen reader hears when a race is over: "Vorn: Auto 2 (grün)", all level ones
    listed: "Vorn: Auto 1 (rot) und Auto 3 (blau)"."""
    names = ["Auto 1 (rot)", "Auto 2 (grün)", "Auto 3 (blau)", "Auto 4 (orange)"]
    lead = max(positions)
    leaders = [names[k] for k in range(4) if positions[k] == lead]
    listed = leaders[0] if len(leaders) == 1 else ", ".join(leaders[:-1]) + " und " + leaders[-1]
    return "Vorn: " + listed
