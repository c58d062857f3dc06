#!/usr/bin/env python3
"""Draws wordmark.xpm, the About window's embossed word "Tagora".

Run by hand from this folder after changing the drawing:
    python3 draw_wordmark.py > wordmark.xpm
The letters are built from strokes below, not read from any font, and the
output depends on nothing but this file, so a rerun gives the same bytes.
"""

import math
import sys

WIDTH, HEIGHT = 100, 42

# The lettering has to stay inside this box; the rest is plain ground.
LEFT, RIGHT, TOP, BOTTOM = 0, 96, 4, 41

GROUND = 0xC0
# The bitmap's 16 greys in their fixed order, ground and white at the end.
GREYS = [0x6B, 0x73, 0x7B, 0x84, 0x8C, 0x94, 0x9C, 0xA5,
         0xAD, 0xB5, 0xBD, 0xC6, 0xCE, 0xD6, GROUND, 0xFF]
CODES = "0123456789abcd.f"

# Stroke half width: strokes between 4 and 5 pixels wide leave room for a
# bevel on each side and a flat face between.
HALF = 2.2

# Letter metrics, as the centre lines of the strokes.
CAP = 7.0          # the T's bar
X_HEIGHT = 16.6    # tops of the bowls
BASE = 31.0        # bottoms of the bowls and feet of the stems
DESCENDER = 38.8   # bottom of the g's hook
BOWL_RX = 4.4
BOWL_RY = (BASE - X_HEIGHT) / 2
MID = (X_HEIGHT + BASE) / 2
GAP = 1.8          # ground between neighbouring letters' outer edges


def arc(cx, cy, rx, ry, start, end, steps=32):
    """Points along an ellipse, angles in degrees, y pointing down."""
    points = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        points.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return points


# Each letter takes the x of its leftmost stroke centre and gives its strokes
# and the x from which the next letter is spaced.
def letter_t(x):
    bar = 15.0
    stem = x + bar / 2
    # The next letter tucks in under the bar, spaced from the stem.
    return [[(x, CAP), (x + bar, CAP)], [(stem, CAP), (stem, BASE + 0.2)]], stem


def letter_a(x):
    stem = x + 2 * BOWL_RX + 1.0
    bowl = arc(x + BOWL_RX, MID, BOWL_RX, BOWL_RY, 0, 360, 48)
    return [bowl, [(stem, X_HEIGHT - 0.6), (stem, BASE + 0.2)]], stem


def letter_g(x):
    stem = x + 2 * BOWL_RX + 1.0
    bowl = arc(x + BOWL_RX, MID, BOWL_RX, BOWL_RY, 0, 360, 48)
    # The hook starts below the bowl, so that ground shows between the two.
    hook_top = BASE + 1.8
    hook_rx = (stem - x) / 2
    hook = arc(x + hook_rx, hook_top, hook_rx, DESCENDER - hook_top, 0, 160)
    return [bowl, [(stem, X_HEIGHT - 0.6), (stem, hook_top)], hook], stem


def letter_o(x):
    rx = BOWL_RX + 0.4
    return [arc(x + rx, MID, rx, BOWL_RY, 0, 360, 48)], x + 2 * rx


def letter_r(x):
    arm = arc(x + 5.4, X_HEIGHT + 5.6, 5.4, 5.6, 180, 282)
    return [[(x, X_HEIGHT - 0.6), (x, BASE + 0.2)], arm], arm[-1][0]


def strokes():
    """The word, laid out letter by letter and centred in the lettering box."""
    word, x = [], 0.0
    for letter in (letter_t, letter_a, letter_g, letter_o, letter_r, letter_a):
        shape, right = letter(x)
        word.extend(shape)
        x = right + 2 * HALF + GAP
    width = x - GAP - 2 * HALF
    shift = LEFT + HALF + ((RIGHT + 1 - LEFT) - (width + 2 * HALF)) / 2
    return [[(px + shift, py) for px, py in stroke] for stroke in word]


def offset_from_segment(x, y, a, b):
    """The vector from the nearest point of segment a-b to (x, y)."""
    vx, vy = b[0] - a[0], b[1] - a[1]
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - a[0]) * vx + (y - a[1]) * vy) / length2))
    return x - (a[0] + t * vx), y - (a[1] + t * vy)


def nearest_offsets():
    """For each pixel of the lettering box, its offset from the nearest stroke's centre line."""
    segments = [(p[i], p[i + 1]) for p in strokes() for i in range(len(p) - 1)]
    offsets = {}
    for y in range(TOP, BOTTOM + 1):
        for x in range(LEFT, RIGHT + 1):
            cx, cy = x + 0.5, y + 0.5
            offsets[x, y] = min((offset_from_segment(cx, cy, a, b) for a, b in segments),
                                key=lambda o: o[0] * o[0] + o[1] * o[1])
    return offsets


# Light falls from the upper left and a little from the front.
LIGHT = (-1.0, -1.0, 1.1)


def brightness(dx, dy):
    """How much light a round stroke catches at this offset from its centre line.

    Each stroke is shaded as a half-round bar: the side facing the upper left
    is lit, the other side falls into shadow, the ridge sits in between.
    """
    d = math.hypot(dx, dy)
    z = math.sqrt(max(0.0, HALF * HALF - d * d))
    normal = (dx, dy, z)
    length = math.hypot(*normal) * math.hypot(*LIGHT)
    return max(0.0, sum(n * l for n, l in zip(normal, LIGHT)) / length)


def nearest_letter_grey(value):
    # The ground's own grey is kept for the ground, so any other grey is lettering.
    choices = [g for g in GREYS if g != GROUND]
    return min(choices, key=lambda g: (abs(g - value), g))


def draw():
    offsets = nearest_offsets()
    darkest, lightest = GREYS[0], GREYS[-1]
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            dx, dy = offsets.get((x, y), (HALF, HALF))
            if math.hypot(dx, dy) > HALF:
                row.append(GROUND)
                continue
            # The power keeps the ridge a shade below the ground, so the
            # letters read as grey on grey between their lit and dark edges.
            light = brightness(dx, dy) ** 1.6
            row.append(nearest_letter_grey(darkest + (lightest - darkest) * light))
        rows.append(row)
    return rows


def write_xpm(rows, out):
    out.write("/* XPM */\n")
    out.write("/* Drawn by draw_wordmark.py; rerun it rather than editing by hand. */\n")
    out.write("static const char* const wordmark_xpm[] = {\n")
    out.write(f'"{WIDTH} {HEIGHT} {len(GREYS)} 1",\n')
    for code, grey in zip(CODES, GREYS):
        out.write(f'"{code} c #{grey:02X}{grey:02X}{grey:02X}",\n')
    for i, row in enumerate(rows):
        text = "".join(CODES[GREYS.index(g)] for g in row)
        out.write(f'"{text}"' + ("," if i + 1 < len(rows) else "") + "\n")
    out.write("};\n")


if __name__ == "__main__":
    write_xpm(draw(), sys.stdout)
