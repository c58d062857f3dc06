"""Reading what a screenshot shows: colours, their contrast, and where the
main window's and the About window's controls lie in a capture of the window.
Shared by the screenshot tests; Pillow does the reading."""

import os
import re
from collections import Counter

from PIL import Image

TWIPS_PER_PIXEL = 15  # the tests' displays run at 96 DPI

_GEOMETRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_geometry.sh")


def control(name):
    """The Left, Top, Width, Height in twips that window_geometry.sh gives
    the control NAME (there as NAME=(...)), a tuple of ints."""
    with open(_GEOMETRY) as f:
        for line in f:
            found = re.fullmatch(r"([A-Z0-9_]+)=\(([0-9 ]+)\)\s*", line)
            if found and found.group(1) == name:
                return tuple(int(n) for n in found.group(2).split())
    raise KeyError("window_geometry.sh gives no " + name)


def load(path):
    return Image.open(path).convert("RGB")


def pixels(twips):
    return int(twips / TWIPS_PER_PIXEL + 0.5)


def twips_box(left, top, width, height, top_offset=0):
    """(x0, y0, x1, y1), x1 and y1 excluded, of a control given in twips,
    TOP_OFFSET pixels down (the main window's menu bar)."""
    x0, y0 = pixels(left), pixels(top) + top_offset
    return (x0, y0, pixels(left + width), pixels(top + height) + top_offset)


def luminance(rgb):
    def linear(channel):
        c = channel / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def region(image, box):
    x0, y0, x1, y1 = box
    return [image.getpixel((x, y)) for y in range(y0, y1) for x in range(x0, x1)]


def saturated(rgb):
    return max(rgb) - min(rgb) > 40


def text_contrast(image, box, ink=lambda rgb: True):
    """The contrast of the text in BOX against its ground: the ground is the
    commonest colour there, the text the pixel (among those INK accepts) that
    stands out from it most; antialiasing only ever lowers it. Returns
    (ratio, ground, text), or (0, ground, None) where there is no text."""
    colours = region(image, box)
    ground = Counter(colours).most_common(1)[0][0]
    best, text = 0.0, None
    for colour in set(colours):
        if colour != ground and ink(colour):
            ratio = contrast(colour, ground)
            if ratio > best:
                best, text = ratio, colour
    return best, ground, text


def hex_colour(rgb):
    return "none" if rgb is None else "#%02X%02X%02X" % rgb
