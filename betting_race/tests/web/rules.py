# The games' rules in Python, for the browser tests to hold the browser's figures against: the
# random sequence bit for bit, single precision by struct, the payout and Sprintaro's race.
"""One oracle per rule, independent of the build under test."""

import decimal
import struct

# Ovalo
STARTING_FORTUNE = 1000
OVALO_START = 240.0
FINISH_LINE = 9480.0  # ZielLinie's x
LONGEST_STEP = 49
PAYOUT_FACTOR = 3

# Sprintaro
SPRINTARO_START = 300.0
CAR_WIDTH = 990.0
FLAG_LEFT = 5880.0  # Zielflagge's left
ZIELLINIE = 7080.0
WINNER_HOP = 50.0
WINNER_NAMES = ["Fahrzeug 1 (ROT)", "Fahrzeug 2 (GRÜN)", "Fahrzeug 3 (BLAU)",
                "Fahrzeug 4 (ORANGE)"]

_MASK = (1 << 64) - 1


def single(value):
    """The value rounded once to single precision, as a store into a float property."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


class RandomSequence:
    """PCG32 as the run time draws it: the same seeding, the top 24 bits as a single in [0, 1)."""

    MULTIPLIER = 6364136223846793005
    INCREMENT = 0xDA3E39CB94B95BDF
    UNSEEDED = 0x853C49E6748FEA9B

    def __init__(self, seed=UNSEEDED):
        self._state = 0
        self._bits()
        self._state = (self._state + seed) & _MASK
        self._bits()

    def _bits(self):
        old = self._state
        self._state = (old * self.MULTIPLIER + self.INCREMENT) & _MASK
        shifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        rotation = old >> 59
        return ((shifted >> rotation) | (shifted << ((32 - rotation) & 31))) & 0xFFFFFFFF

    def next(self):
        return (self._bits() >> 8) / 16777216.0


def sprintaro_race(speed=50, draws=None):
    """A whole race of Sprintaro at a constant speed from the start positions: each tick's four
    positions with its phase ("race", "run-out", "ceremony"), the tick that first shows the flag,
    and the winner's name."""
    draws = draws or RandomSequence()
    cars = [SPRINTARO_START] * 4
    ticks = []
    flag_tick = None

    def front_past(mark):
        return any(left > single(mark - CAR_WIDTH) for left in cars)

    while True:
        cars = [single(speed * draws.next() + left) for left in cars]
        ticks.append(("race", tuple(cars)))
        if flag_tick is None and front_past(FLAG_LEFT):
            flag_tick = len(ticks) - 1
        if front_past(ZIELLINIE):
            break
    while True:
        cars = [single(speed / 2.0 + left) for left in cars]
        ticks.append(("run-out", tuple(cars)))
        if all(left > ZIELLINIE for left in cars):
            break
    l1, l2, l3, l4 = cars
    # Strict comparisons: among cars level at the front, the highest number wins.
    if l1 > l2 and l1 > l3 and l1 > l4:
        winner = 0
    elif l2 > l3 and l2 > l4:
        winner = 1
    elif l3 > l4:
        winner = 2
    else:
        winner = 3
    cars[winner] = single(cars[winner] + WINNER_HOP)
    ticks.append(("ceremony", tuple(cars)))
    return ticks, flag_tick, WINNER_NAMES[winner]


def text_to_number(text):
    """Leading blanks, a sign, digits and a point, up to the first other character; None for a
    number beyond the range of doubles."""
    i = 0
    while i < len(text) and text[i] in " \t":
        i += 1
    sign = ""
    if i < len(text) and text[i] in "+-":
        sign = text[i]
        i += 1
    start = i
    while i < len(text) and "0" <= text[i] <= "9":
        i += 1
    if i < len(text) and text[i] == ".":
        i += 1
        while i < len(text) and "0" <= text[i] <= "9":
            i += 1
    digits = text[start:i]
    if digits.strip(".") == "":
        return 0.0
    value = float(decimal.Decimal(sign + digits.rstrip(".")))
    return None if value in (float("inf"), float("-inf")) else value


def number_to_text(value):
    """Whole numbers as plain digits, others as the shortest plain decimal that reads back."""
    if value == int(value):
        return str(int(value))
    return format(decimal.Decimal(repr(value)), "f")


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
