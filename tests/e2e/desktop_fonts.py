#!/usr/bin/python3
"""Checks captures made at several desktop font sizes: each window the same to
the pixel at every size, and the tooltip and a box's context menu, which
follow the desktop font, taller at each larger size (which also shows that
the font reached the program at all).

  desktop_fonts.py DIR NAME...

DIR/NAME holds main.png, about.png, tooltip.png and menu.png for each setting NAME,
given from the smallest font to the largest. Exits 1 with each difference.
"""

import os
import sys

import pixels


def differing_pixels(a, b):
    if a.size != b.size:
        return None
    return sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q)


def main():
    root, names = sys.argv[1], sys.argv[2:]
    failures = []
    for window in ("main", "about"):
        shots = {name: pixels.load(os.path.join(root, name, window + ".png")) for name in names}
        first = names[0]
        for name in names[1:]:
            count = differing_pixels(shots[first], shots[name])
            if count is None:
                failures.append("the %s window is %dx%d at %s, %dx%d at %s"
                                % (window, *shots[first].size, first, *shots[name].size, name))
            elif count:
                failures.append("the %s window differs in %d pixels between %s and %s"
                                % (window, count, first, name))
            else:
                print("%s window: %s and %s the same to the pixel" % (window, first, name))
    for popup in ("tooltip", "menu"):
        heights = [pixels.load(os.path.join(root, name, popup + ".png")).size[1]
                   for name in names]
        print("%s heights: " % popup
              + ", ".join("%s %d px" % pair for pair in zip(names, heights)))
        for (smaller, low), (larger, high) in zip(zip(names, heights),
                                                  zip(names[1:], heights[1:])):
            if high <= low:
                failures.append("the %s is %d px high at %s and %d px at %s: it does not "
                                "follow the desktop font" % (popup, low, smaller, high, larger))
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
