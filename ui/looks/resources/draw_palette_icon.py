#!/usr/bin/env python3
"""Draws palette_icon.xpm, the 32 x 32 painter's palette of both windows.

Run by hand from this folder after changing the drawing:
    python3 draw_palette_icon.py > palette_icon.xpm
The output depends on nothing but this file, so a rerun gives the same bytes.
"""

import math
import sys

SIZE = 32

# One character per colour; "." stays see-through. Fifteen colours and the
# transparent one keep the icon within a 16-colour bitmap.
COLOURS = [
    (".", "None"),
    ("#", "#4A2C12"),  # outline of palette, hole and brush
    ("w", "#C89858"),  # wood
    ("l", "#EBCB94"),  # wood catching the light
    ("s", "#9A6A34"),  # wood in shadow
    ("m", "#E0109C"),  # magenta paint
    ("g", "#20C040"),  # green paint
    ("r", "#E01818"),  # red paint
    ("b", "#1838D8"),  # blue paint
    ("o", "#FFFFFF"),  # gloss on the wet paint
    ("h", "#B02818"),  # brush handle
    ("H", "#E06040"),  # brush handle catching the light
    ("f", "#D0D0D8"),  # ferrule
    ("F", "#787880"),  # ferrule in shadow
    ("k", "#281810"),  # bristles
]


def inside_palette(x, y):
    """The palette: a tilted ellipse with a bite out of its lower-left rim."""
    cx, cy, rx, ry, tilt = 16.0, 15.5, 15.4, 12.6, math.radians(-20)
    dx, dy = x - cx, y - cy
    u = dx * math.cos(tilt) + dy * math.sin(tilt)
    v = -dx * math.sin(tilt) + dy * math.cos(tilt)
    if (u / rx) ** 2 + (v / ry) ** 2 > 1.0:
        return False
    return math.hypot(x - 3.0, y - 26.0) > 4.6


def in_thumb_hole(x, y):
    return math.hypot(x - 9.0, y - 17.5) < 2.4


def near_segment(x, y, ax, ay, bx, by):
    """Distance from (x, y) to the segment a-b, and how far along it lies."""
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - (ax + t * vx), y - (ay + t * vy)), t


# Paint blobs: centre, radius, colour, in a ring round the upper rim.
BLOBS = [
    (7.5, 10.5, 2.8, "m"),
    (13.5, 7.5, 2.8, "g"),
    (20.0, 7.0, 2.8, "r"),
    (25.5, 10.0, 2.8, "b"),
]

# The brush lies across the palette from the lower right to the middle.
BRUSH_BUTT = (30.8, 30.2)
BRUSH_TIP = (14.0, 15.0)


def brush_part(x, y):
    """Which part of the brush covers (x, y), or None."""
    d, t = near_segment(x, y, *BRUSH_BUTT, *BRUSH_TIP)
    if t < 0.55:
        half = 1.6
        part = "handle"
    elif t < 0.75:
        half = 1.8
        part = "ferrule"
    else:
        # Bristles taper to a point.
        half = 1.9 * (1.0 - (t - 0.75) / 0.25) + 0.4
        part = "bristles"
    return (part, d, t) if d <= half else None


def brush_side(x, y):
    """Signed distance across the brush, positive on the side facing the upper left."""
    vx, vy = BRUSH_TIP[0] - BRUSH_BUTT[0], BRUSH_TIP[1] - BRUSH_BUTT[1]
    length = math.hypot(vx, vy)
    nx, ny = vy / length, -vx / length
    if nx + ny > 0:
        nx, ny = -nx, -ny
    return (x - BRUSH_BUTT[0]) * nx + (y - BRUSH_BUTT[1]) * ny


def draw():
    grid = [["." for _ in range(SIZE)] for _ in range(SIZE)]

    def solid(x, y):
        return 0 <= x < SIZE and 0 <= y < SIZE and inside_palette(x + 0.5, y + 0.5) \
            and not in_thumb_hole(x + 0.5, y + 0.5)

    for y in range(SIZE):
        for x in range(SIZE):
            if not solid(x, y):
                continue
            neighbours = [solid(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if not all(neighbours):
                grid[y][x] = "#"
            elif not solid(x - 1, y - 1) or not solid(x - 2, y - 1):
                grid[y][x] = "l"
            elif not solid(x + 1, y + 1) or not solid(x + 2, y + 1):
                grid[y][x] = "s"
            else:
                grid[y][x] = "w"

    for bx, by, radius, colour in BLOBS:
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - bx, y + 0.5 - by)
                if d > radius:
                    continue
                gloss = math.hypot(x + 0.5 - (bx - 1.1), y + 0.5 - (by - 1.1)) < 0.9
                grid[y][x] = "o" if gloss else colour
        # A dark rim under each blob lifts it off the wood.
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - bx, y + 0.5 - by)
                if radius < d <= radius + 0.9 and y + 0.5 > by and grid[y][x] in "wls":
                    grid[y][x] = "s"

    for y in range(SIZE):
        for x in range(SIZE):
            hit = brush_part(x + 0.5, y + 0.5)
            if hit is None:
                continue
            part, d, t = hit
            # The brush is outlined where it meets what lies under it.
            edge = brush_part(x + 1.5, y + 0.5) is None or brush_part(x - 0.5, y + 0.5) is None \
                or brush_part(x + 0.5, y + 1.5) is None or brush_part(x + 0.5, y - 0.5) is None
            # Light falls from the upper left: the side facing it is the lit one.
            lit = brush_side(x + 0.5, y + 0.5) > 0.2
            if part == "handle":
                grid[y][x] = "#" if edge else ("H" if lit else "h")
            elif part == "ferrule":
                grid[y][x] = "F" if edge else ("f" if lit else "F")
            elif t > 0.92:
                grid[y][x] = "m"  # fresh paint on the tip
            else:
                grid[y][x] = "k"
    return grid


def write_xpm(grid, out):
    used = {c for row in grid for c in row}
    table = [(c, v) for c, v in COLOURS if c in used]
    out.write("/* XPM */\n")
    out.write("/* Drawn by draw_palette_icon.py; rerun it rather than editing by hand. */\n")
    out.write("static const char* const palette_icon_xpm[] = {\n")
    out.write(f'"{SIZE} {SIZE} {len(table)} 1",\n')
    for c, v in table:
        out.write(f'"{c} c {v}",\n')
    for i, row in enumerate(grid):
        out.write('"' + "".join(row) + '"' + ("," if i + 1 < len(grid) else "") + "\n")
    out.write("};\n")


if __name__ == "__main__":
    write_xpm(draw(), sys.stdout)
