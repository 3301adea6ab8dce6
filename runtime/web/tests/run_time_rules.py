# The run time's own rules in Python, for the browser tests to hold the browser's figures against:
# the random sequence bit for bit, single precision by struct, and the conversions between text and
# number. The games' rules (each game's tests/web/rules.py) build on them.
"""One oracle per rule, independent of the build under test."""

import decimal
import struct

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
    """Whole numbers as plain digits; others as a plain decimal rounded to 15 significant digits,
    without zeros at its end."""
    if value == int(value):
        return str(int(value))
    return format(decimal.Decimal(format(value, ".14e")).normalize(), "f")
