#!/usr/bin/python3
"""Measures the contrast of the program's texts in captures made under
several desktop looks, and checks that no dark look reads worse than the
light one.

  look_contrast.py DIR LIGHT DARK...

DIR/LOOK holds main.png (the main window, its menu bar MENU px high as
given in DIR/LOOK/menu-top), tooltip.png, popup.png (the BGCOLOR list's
drop-down), about.png and help.png (the help window) for each look. Prints a table of the contrasts and
exits 1 if any text under a dark look has less contrast than under LIGHT.
"""

import os
import sys

import pixels

# The BGCOLOR list's field, right of its arrow button left out.
LIST_FIELD = pixels.control("NS_COLORS_COMBO")
# The component frames' captions lie in the frames' top 13 pixels.
CAPTION_FRAMES = {colour: pixels.control("FRAME_" + colour.upper())
                  for colour in ("Red", "Green", "Blue")}
ABOUT_LINES = {"About: " + name: pixels.control(name.upper())
               for name in ("Label2", "Label3", "Label4")}


def measure(folder):
    with open(os.path.join(folder, "menu-top")) as f:
        top = int(f.read())
    main = pixels.load(os.path.join(folder, "main.png"))
    tooltip = pixels.load(os.path.join(folder, "tooltip.png"))
    popup = pixels.load(os.path.join(folder, "popup.png"))
    about = pixels.load(os.path.join(folder, "about.png"))
    help_window = pixels.load(os.path.join(folder, "help.png"))
    found = {}

    x0, y0, x1, y1 = pixels.twips_box(*LIST_FIELD, top_offset=top)
    found["BGCOLOR list field"] = pixels.text_contrast(main, (x0 + 3, y0 + 3, x1 - 22, y1 - 3))
    for caption, frame in CAPTION_FRAMES.items():
        x0, y0, x1, _ = pixels.twips_box(*frame, top_offset=top)
        found["frame caption " + caption] = pixels.text_contrast(
            main, (x0 + 2, y0, x1 - 2, y0 + 13), ink=pixels.saturated)
    # The first entry is the current one, drawn highlighted; the others are
    # plain entries.
    w, h = popup.size
    found["BGCOLOR drop-down entries"] = pixels.text_contrast(
        popup, (4, int(h * 0.35), w - 20, int(h * 0.95)))
    w, h = tooltip.size
    found["tooltip"] = pixels.text_contrast(tooltip, (2, 2, w - 2, h - 2))
    for name, box in ABOUT_LINES.items():
        found[name] = pixels.text_contrast(about, pixels.twips_box(*box))
    # The page's first lines, clear of the frame and of the scroll bar.
    w, h = help_window.size
    found["help page"] = pixels.text_contrast(help_window, (8, 8, w - 24, h // 3))
    return found, tooltip.size


def main():
    root, looks = sys.argv[1], sys.argv[2:]
    light = looks[0]
    results = {}
    tooltip_sizes = {}
    for look in looks:
        results[look], tooltip_sizes[look] = measure(os.path.join(root, look))

    failures = []
    print("%-28s" % "text" + "".join("%22s" % look for look in looks))
    for name in results[light]:
        row = "%-28s" % name
        for look in looks:
            ratio, ground, text = results[look][name]
            row += "%8.2f:1 %s/%s" % (ratio, pixels.hex_colour(text)[1:], pixels.hex_colour(ground)[1:])
        print(row)
        reference = results[light][name][0]
        if reference < 1.5:
            failures.append("%s: no text found under the %s look" % (name, light))
        for look in looks[1:]:
            if results[look][name][0] < reference - 0.005:
                failures.append("%s: %.2f:1 under %s, less than the %.2f:1 under %s"
                                % (name, results[look][name][0], look, reference, light))
    print("tooltip sizes: " + ", ".join("%s %dx%d" % (look, *tooltip_sizes[look]) for look in looks))
    # The looks must have reached the program: each names a desktop font of
    # its own, which tooltips follow.
    for look in looks[1:]:
        if tooltip_sizes[look][1] == tooltip_sizes[light][1]:
            failures.append("the tooltip under %s is as high as under %s: the look did not "
                            "reach the program" % (look, light))
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
