# Sprintaro's rules in Python, for the browser tests to hold the browser's figures against: a whole
# race tick for tick, on the run time's random sequence and single precision.
"""One oracle per rule, independent of the build under test."""

from run_time_rules import RandomSequence, single

SPRINTARO_START = 300.0
CAR_WIDTH = 990.0
FLAG_LEFT = 5880.0  # Zielflagge's left
ZIELLINIE = 7080.0
WINNER_HOP = 50.0
WINNER_NAMES = ["Fahrzeug 1 (ROT)", "Fahrzeug 2 (GRÜN)", "Fahrzeug 3 (BLAU)",
                "Fahrzeug 4 (ORANGE)"]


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
