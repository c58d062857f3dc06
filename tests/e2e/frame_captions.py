#!/usr/bin/python3
"""Checks, in a capture of the main window, that each of its five frames has
its caption in its top edge: the frame's top line runs through the middle of
the caption's height and is broken behind the caption, with a little room
on either side; the three component frames' captions are red, green and
blue.

  frame_captions.py MAIN_PNG MENU_TOP

MENU_TOP is the height in pixels of the menu bar above the client area.
Exits 0 when every frame is drawn so, 1 with what differs otherwise.
"""

import sys

import pixels

FRAMES = [
    # name, its place in twips, the channel its caption is drawn in
    ("frameATT", pixels.control("FRAME_ATT"), None),
    ("frameRed", pixels.control("FRAME_RED"), 0),
    ("frameGreen", pixels.control("FRAME_GREEN"), 1),
    ("frameBlue", pixels.control("FRAME_BLUE"), 2),
    ("Frame1", pixels.control("FRAME1"), None),
]
# The frames' first controls, the BGCOLOR row, start this far down: the
# caption lies above.
CAPTION_ROOM = pixels.pixels(pixels.control("TXT_BG_RED")[1])


def check_frame(image, top, name, frame, channel):
    x0, y0, x1, _ = pixels.twips_box(*frame, top_offset=top)
    ground = image.getpixel((x0 + 1, y0))

    # The top line: the first row whose right end, clear of any caption, is
    # one colour other than the ground.
    line_y = None
    for y in range(y0, y0 + CAPTION_ROOM):
        right = {image.getpixel((x, y)) for x in range(x1 - 8, x1 - 2)}
        if len(right) == 1 and ground not in right:
            line_y, line = y, right.pop()
            break
    if line_y is None:
        return ["%s: no top line within %d px of its top" % (name, CAPTION_ROOM)]

    # Where along it the line is missing.
    row = [image.getpixel((x, line_y)) == line for x in range(x0 + 1, x1 - 1)]
    gaps, x = [], 0
    while x < len(row):
        if row[x]:
            x += 1
            continue
        start = x
        while x < len(row) and not row[x]:
            x += 1
        gaps.append((x0 + 1 + start, x0 + 1 + x - 1))
    if len(gaps) != 1:
        return ["%s: its top line at y %d is broken %d times, not once: %s"
                % (name, line_y, len(gaps), gaps)]
    gap_left, gap_right = gaps[0]

    # The caption: what is drawn in the break, above the controls. Its extent
    # is taken from the pixels at least a third inked, so that the faint
    # edge rows of antialiased letters do not stretch it.
    def inked(rgb):
        return sum(abs(a - b) for a, b in zip(rgb, ground))

    drawn = [(x, y) for y in range(y0, y0 + CAPTION_ROOM) for x in range(gap_left, gap_right + 1)
             if image.getpixel((x, y)) != ground]
    darkest = max((inked(image.getpixel(p)) for p in drawn), default=0)
    ink = [p for p in drawn if inked(image.getpixel(p)) * 3 >= darkest]
    if not ink:
        return ["%s: nothing is drawn in the break of its top line" % name]
    ink_left, ink_right = min(x for x, _ in ink), max(x for x, _ in ink)
    ink_top, ink_bottom = min(y for _, y in ink), max(y for _, y in ink)
    middle = (ink_top + ink_bottom) / 2.0
    print("%-10s line y %d (%s), broken at x %d..%d; caption x %d..%d, y %d..%d, middle %.1f"
          % (name, line_y, pixels.hex_colour(line), gap_left, gap_right,
             ink_left, ink_right, ink_top, ink_bottom, middle))

    problems = []
    if abs(line_y - middle) > 1.0:
        problems.append("%s: the top line at y %d misses the caption's middle, %.1f"
                        % (name, line_y, middle))
    if not gap_left < ink_left or not ink_right < gap_right:
        problems.append("%s: the caption (x %d..%d) is not clear of the line (broken at %d..%d)"
                        % (name, ink_left, ink_right, gap_left, gap_right))
    if ink_top >= line_y or ink_bottom <= line_y:
        problems.append("%s: the caption (y %d..%d) does not straddle the line at y %d"
                        % (name, ink_top, ink_bottom, line_y))
    if channel is not None:
        inkiest = max((image.getpixel(p) for p in ink),
                      key=lambda rgb: pixels.contrast(rgb, ground))
        if max(range(3), key=lambda c: inkiest[c]) != channel or not pixels.saturated(inkiest):
            problems.append("%s: its caption is drawn in %s" % (name, pixels.hex_colour(inkiest)))
    return problems


def main():
    image = pixels.load(sys.argv[1])
    top = int(sys.argv[2])
    problems = []
    for frame in FRAMES:
        problems += check_frame(image, top, *frame)
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
