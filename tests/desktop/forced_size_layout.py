"""Compares a capture of the main window at its own size with one taken after
the desktop forced a larger size on it: the larger capture must be the size
forced, show the window as laid out at its top left, pixel for pixel, and the
window's background everywhere else.

    forced_size_layout.py BEFORE.png AFTER.png WIDTHxHEIGHT MENU_HEIGHT

The focused box's caret blinks, so the first component box is left out of
the comparison."""

import os
import sys

from PIL import ImageChops, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
import pixels  # noqa: E402  (the screenshot tests' shared reader)

# txtBGRed, where the caret blinks.
CARET_BOX = pixels.control("TXT_BG_RED")
# Right of the preview box and below Frame1: left empty by the layout.
EMPTY_POINT_TWIPS = (7800, 4700)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    before_path, after_path, size, menu = sys.argv[1:5]
    forced = tuple(int(n) for n in size.split("x"))
    menu_height = int(menu)
    before, after = pixels.load(before_path), pixels.load(after_path)
    if after.size != forced:
        fail(f"the window is {after.size[0]} x {after.size[1]} after the forced size, not {size}")
    if before.size[0] >= forced[0] or before.size[1] >= forced[1]:
        fail(f"the window was {before.size} before: no larger size was forced")

    width, height = before.size
    top_left = after.crop((0, 0, width, height))
    mask = pixels.twips_box(*CARET_BOX, top_offset=menu_height)
    for image in (before, top_left):
        ImageDraw.Draw(image).rectangle((mask[0], mask[1], mask[2] - 1, mask[3] - 1), fill=(0, 0, 0))
    differing = ImageChops.difference(before, top_left).getbbox()
    if differing is not None:
        fail(f"the window's top left {width} x {height} differs from the window at its own size "
             f"within {differing}: the controls moved")

    background = before.getpixel((pixels.pixels(EMPTY_POINT_TWIPS[0]),
                                  pixels.pixels(EMPTY_POINT_TWIPS[1]) + menu_height))
    for name, box in (("right of the layout", (width, 0, forced[0], forced[1])),
                      ("below the layout", (0, height, width, forced[1]))):
        colours = after.crop(box).getcolors(maxcolors=4)
        if colours is None or len(colours) != 1 or colours[0][1] != background:
            shown = "many colours" if colours is None else sorted(c for _, c in colours)
            fail(f"{name} the window shows {shown}, not only its background {background}")
    print(f"the layout stays at the top left of the {size} window")


main()
