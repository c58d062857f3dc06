"""Finds the About window in a screenshot of a compositor's output and
prints a point of the main window's background away from the About window,
for a click on the blocked main window, then a point of the About window's
ground. The About window counts as seen
where its grey ground runs unbroken across 250 of its 282 pixels on at least
60 rows; with "over", it must also lie within the rows of the box of the
main window's background. A title bar drawn in that background colour (Qt's
own, under mutter) falls within that box too, so the point is taken outside
the About window's ground and a title bar's height above it.

    about_window_shown.py SHOT.png over|anywhere"""

import sys
from PIL import Image

shot = Image.open(sys.argv[1]).convert("RGB")
width, height = shot.size
data = shot.load()
GROUND, BACKGROUND, RUN = (0xC0, 0xC0, 0xC0), (0xEF, 0xEF, 0xEF), 250

def bbox(colour):
    xs, ys = [], []
    for y in range(height):
        for x in range(width):
            if data[x, y] == colour:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None

ground_rows = []
for y in range(height):
    run = longest = 0
    for x in range(width):
        run = run + 1 if data[x, y] == GROUND else 0
        longest = max(longest, run)
    if longest >= RUN:
        ground_rows.append(y)
main = bbox(BACKGROUND)
print(f"main window's background within {main}; {len(ground_rows)} rows of the About window's ground"
      f"{f' from {ground_rows[0]} to {ground_rows[-1]}' if ground_rows else ''}", file=sys.stderr)
if main is None or len(ground_rows) < 60:
    sys.exit(1)
if sys.argv[2] == "over" and not (main[1] <= ground_rows[0] and ground_rows[-1] < main[3]):
    sys.exit(1)
ground_columns = [x for x in range(width) if data[x, ground_rows[len(ground_rows) // 2]] == GROUND]
TITLE_BAR = 40
about = (min(ground_columns) - 4, ground_rows[0] - TITLE_BAR, max(ground_columns) + 4, ground_rows[-1] + 4)
x = main[0] + 12
for y in range(main[3] - 14, main[1], -1):
    inside_about = about[0] <= x <= about[2] and about[1] <= y <= about[3]
    if data[x, y] == BACKGROUND and not inside_about:
        # Then a point of the About window's ground, below its text.
        print(x, y, about[0] + 12, ground_rows[-1] - 4)
        sys.exit(0)
sys.exit(1)
