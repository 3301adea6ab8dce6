# Pixels for the browser tests: screenshots and the sprites' reference pictures decoded, and the
# desktop's conversion from twips to pixels.
"""Python's own modules only: a PNG decoder on zlib, and twips to pixels as the desktop rounds
them."""

import math
import struct
import zlib

TWIPS_PER_PIXEL = 15.0


def to_pixels(twips):
    """The nearest pixel, halves away from zero, as the desktop's std::lround rounds."""
    value = twips / TWIPS_PER_PIXEL
    return int(math.copysign(math.floor(abs(value) + 0.5), value))


def rect_to_pixels(left, top, width, height):
    """Both edges to their nearest pixel: (x, y, width, height)."""
    x, y = to_pixels(left), to_pixels(top)
    return (x, y, to_pixels(left + width) - x, to_pixels(top + height) - y)


def contrast(first, second):
    """The contrast ratio of two colours as WCAG 2 reckons it, from 1 to 21."""
    def luminance(colour):
        def linear(channel):
            value = channel / 255
            return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
        red, green, blue = (linear(channel) for channel in colour)
        return 0.2126 * red + 0.7152 * green + 0.0722 * blue
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


class Picture:
    """Rows of RGB triples, top row first."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows  # a list of rows, each a list of (r, g, b)

    def pixel(self, x, y):
        return self.rows[y][x]

    def crop(self, x, y, width, height):
        return Picture(width, height, [row[x:x + width] for row in self.rows[y:y + height]])

    def scaled(self, factor):
        """Each pixel as a factor x factor block: nearest neighbour, no smoothing."""
        rows = []
        for row in self.rows:
            wide = [p for p in row for _ in range(factor)]
            rows += [wide] * factor
        return Picture(self.width * factor, self.height * factor, rows)

    def differences(self, other, limit=5):
        """Up to `limit` pixels where the pictures differ, as text; empty when they are equal."""
        if (self.width, self.height) != (other.width, other.height):
            return [f"size {self.width}x{self.height} is not {other.width}x{other.height}"]
        found = []
        for y in range(self.height):
            for x in range(self.width):
                if self.rows[y][x] != other.rows[y][x]:
                    found.append(f"({x},{y}) is {self.rows[y][x]}, not {other.rows[y][x]}")
                    if len(found) == limit:
                        return found
        return found

    def colours(self):
        return {p for row in self.rows for p in row}


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """An 8-bit RGB or RGBA PNG without interlacing, as Chromium writes screenshots and as the
    sprites' reference pictures are stored; alpha is dropped (both are opaque)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position = 8
    idat = b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    previous = bytearray(stride)
    rows = []
    at = 0
    for _ in range(height):
        kind = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                upper_left = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, up, upper_left)) & 0xFF
        rows.append([tuple(line[i:i + 3]) for i in range(0, stride, channels)])
        previous = line
    return Picture(width, height, rows)
