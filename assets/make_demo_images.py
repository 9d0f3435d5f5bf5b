#!/usr/bin/env python3
"""Draws the demo images next to this script:

  cardring.bmp  500 x 300, fifteen numbered 100 x 100 cards, five by three
  back.bmp      64 x 64 background tile whose pattern shows the scrolling
  Project1.ico  the program's icon: five cards of the ring as it shows them
                (three at 16 and 24 pixels), on a transparent background,
                16, 24, 32, 48 and 256 pixels

Plain Python, no packages: 24-bit bottom-up Windows bitmaps (bmp_file.py)
and a 32-bit icon with alpha (ico_file.py), shapes drawn with 4 x 4
supersampling for smooth edges (8 x 8 for the icon up to 48 pixels).
"""
import colorsys
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
from bmp_file import SCREEN_PIXELS_PER_METRE, write_bmp
from ico_file import write_ico

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling per axis

# Seven-segment digits on a 0..1 x 0..2 box: segment name -> line ends.
SEGMENTS = {
    "a": ((0, 0), (1, 0)), "b": ((1, 0), (1, 1)), "c": ((1, 1), (1, 2)),
    "d": ((0, 2), (1, 2)), "e": ((0, 1), (0, 2)), "f": ((0, 0), (0, 1)),
    "g": ((0, 1), (1, 1)),
}
DIGITS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def segment_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def number_coverage(text, x, y, cx, cy, height):
    """True where (x, y) lies on the number drawn centred at (cx, cy)."""
    scale = height / 2.0
    digit_w = scale * 1.0
    gap = scale * 0.55
    total = len(text) * digit_w + (len(text) - 1) * gap
    left = cx - total / 2.0
    top = cy - height / 2.0
    stroke = scale * 0.19
    for i, ch in enumerate(text):
        ox = left + i * (digit_w + gap)
        u = (x - ox) / scale
        v = (y - top) / scale
        if u < -0.3 or u > 1.3:
            continue
        for seg in DIGITS[ch]:
            a, b = SEGMENTS[seg]
            if segment_distance(u, v, a, b) * scale <= stroke:
                return True
    return False


def rounded_rect_inside(x, y, x0, y0, x1, y1, radius):
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return math.hypot(x - cx, y - cy) <= radius


def card_pixel(item, x, y):
    """Colour of one subsample of card `item` at cell coordinates (x, y)."""
    hue = item / 15.0
    light = 0.55 - 0.25 * (y / 100.0)
    r, g, b = colorsys.hls_to_rgb(hue, light, 0.75)
    face = (r * 255, g * 255, b * 255)
    if not rounded_rect_inside(x, y, 2, 2, 98, 98, 12):
        return (24, 16, 48)  # the ring's dark surround
    if not rounded_rect_inside(x, y, 6, 6, 94, 94, 9):
        return (245, 240, 225)  # ivory border
    label = str(item + 1)
    size = 44 if len(label) == 1 else 36
    if number_coverage(label, x - 1.5, y - 1.5, 50, 50, size):
        if not number_coverage(label, x, y, 50, 50, size):
            return (20, 10, 30)  # drop shadow
    if number_coverage(label, x, y, 50, 50, size):
        return (255, 255, 255)
    # A small pip in each corner.
    for px, py in ((18, 18), (82, 82)):
        if math.hypot(x - px, y - py) <= 5:
            return (245, 240, 225)
    return face


def sheet_pixel(x, y):
    item = (y // 100) * 5 + (x // 100)
    acc = [0.0, 0.0, 0.0]
    for sy in range(SS):
        for sx in range(SS):
            c = card_pixel(item, (x % 100) + (sx + 0.5) / SS, (y % 100) + (sy + 0.5) / SS)
            for i in range(3):
                acc[i] += c[i]
    return tuple(int(round(a / (SS * SS))) for a in acc)


def tile_pixel(x, y):
    # Diagonal bands with a bright dot: movement shows as the dots drift.
    band = ((x + y) // 16) % 2
    base = (40, 90, 170) if band else (20, 50, 120)
    if math.hypot((x % 32) - 16, (y % 32) - 16) <= 4.5:
        return (250, 220, 120)
    if x % 64 == 0 or y % 64 == 0:
        return (90, 140, 220)
    return base


# The icon's cards, back to front, as the ring shows them at rest: the front
# card largest, those behind it smaller, darker and higher up, each rank's
# right-hand card before its mirror. (item, centre x, centre y, side,
# brightness), the places and sides in fractions of the icon's size. The
# small icons show the front three alone, spread wider, so that each shows.
ICON_CARDS = (
    (2, 0.85, 0.28, 0.30, 0.55), (13, 0.15, 0.28, 0.30, 0.55),
    (1, 0.73, 0.41, 0.42, 0.75), (14, 0.27, 0.41, 0.42, 0.75),
    (0, 0.50, 0.585, 0.58, 1.00),
)
SMALL_ICON_CARDS = (
    (1, 0.74, 0.40, 0.48, 0.70), (14, 0.26, 0.40, 0.48, 0.70),
    (0, 0.50, 0.60, 0.62, 1.00),
)
SMALL_ICON_LARGEST = 24
ICON_SIZES = (16, 24, 32, 48, 256)
ICON_RIM_PIXELS = 0.9  # the dark rim that keeps cards apart, at least this wide
FINE_ICON_LARGEST = 48  # sampled twice as finely up to this size


def icon_sample(size, x, y):
    """Colour of the front-most card at (x, y) of the icon, or None."""
    cards = SMALL_ICON_CARDS if size <= SMALL_ICON_LARGEST else ICON_CARDS
    for item, cx, cy, side, bright in reversed(cards):
        units = 100.0 / (side * size)  # card units per icon pixel
        u = 50 + (x - cx * size) * units
        v = 50 + (y - cy * size) * units
        # The cell's own 2-unit rim, widened where it would be thinner than
        # ICON_RIM_PIXELS; card_pixel gives it the ring's dark surround.
        rim = max(2.0, ICON_RIM_PIXELS * units)
        if rounded_rect_inside(u, v, 2 - rim, 2 - rim, 98 + rim, 98 + rim, 12 + rim):
            r, g, b = card_pixel(item, u, v)
            return (r * bright, g * bright, b * bright)
    return None


def icon_pixel(size, x, y):
    """(r, g, b, a) of pixel (x, y) of the icon: the cards' mean colour where
    they cover it, alpha the share they cover."""
    ss = 2 * SS if size <= FINE_ICON_LARGEST else SS
    acc = [0.0, 0.0, 0.0]
    covered = 0
    for sy in range(ss):
        for sx in range(ss):
            c = icon_sample(size, x + (sx + 0.5) / ss, y + (sy + 0.5) / ss)
            if c is not None:
                covered += 1
                for i in range(3):
                    acc[i] += c[i]
    if not covered:
        return (0, 0, 0, 0)
    return tuple(int(round(a / covered)) for a in acc) + (int(round(255 * covered / (ss * ss))),)


def main():
    write_bmp(os.path.join(HERE, "cardring.bmp"), 500, 300, sheet_pixel, SCREEN_PIXELS_PER_METRE)
    write_bmp(os.path.join(HERE, "back.bmp"), 64, 64, tile_pixel, SCREEN_PIXELS_PER_METRE)
    write_ico(os.path.join(HERE, "Project1.ico"),
              [(size, lambda x, y, size=size: icon_pixel(size, x, y)) for size in ICON_SIZES])


if __name__ == "__main__":
    main()
