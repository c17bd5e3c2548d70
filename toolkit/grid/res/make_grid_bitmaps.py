#!/usr/bin/env python3
"""Draws the grid's bitmap resources and the resource script that names them.

Usage: make_grid_bitmaps.py OUTPUT_DIR. Writes one 24-bit BMP per bitmap resource and grid_bitmaps.rc:
the property grid's view tool bar 30387 (two 16 x 16 buttons on a light grey key, commands 30388 and
30389, with their tip strings) and the header-filter menu's command pictures 30600 (sort A to Z), 30601
(sort Z to A) and 30602 (clear the filter), and the rectangle-part cell's icons 30970 to 30973 (left,
top, right, bottom edge of a rectangle), 16 x 16 on a magenta key; the images of the header filter's
button that the theme draws, 14 x 9 on a magenta key: 30590 a funnel (a filter is set) and 30591 a
downward arrow (none is); and the grid's cursors as raw cursor
images (toolkit/core/resources/VzRawCursor.h): column resize 30262 (30263 over a collapsed column), row
resize 30260 (30261 over a collapsed row), the pointing hand 30264, and the arrows that select a whole column or row from an outer
cell: 30275 down from a header, 30276 up from a footer, 30278 right from a left outer cell, 30277 left
from a right one. Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from pixel_rects import fill  # noqa: E402
from resource_script import write_if_changed, save_bitmaps  # noqa: E402
from cursor_file import write_cursor  # noqa: E402
from icon_resources import raw_cursor_image  # noqa: E402

GREY_KEY = (192, 192, 192)
MAGENTA_KEY = (255, 0, 255)
SIZE = 16
INK = (0, 0, 128)
HEAD = (64, 64, 64)
ARROW = (0, 110, 200)
FUNNEL = (90, 90, 90)
FUNNEL_FILL = (250, 220, 120)
CROSS = (200, 30, 30)

VIEW_TOOLBAR_ID = 30387
CATEGORIZED_ID = 30388
ALPHABETICAL_ID = 30389
SORT_ASCENDING_ID = 30600
SORT_DESCENDING_ID = 30601
CLEAR_FILTER_ID = 30602
RECT_PART_FIRST_ID = 30970
FILTER_ACTIVE_IMAGE_ID = 30590
FILTER_IMAGE_ID = 30591
FILTER_IMAGE_SIZE = (14, 9)
FILTER_GLYPH = (0, 0, 0)
RECT_OUTLINE = (150, 150, 150)
RECT_EDGE = (200, 30, 30)

# 3 x 5 letters, one string per row, "#" set.
LETTERS = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "Z": ["###", "..#", ".#.", "#..", "###"],
}


def letter(pixels, left, top, name, color):
    for dy, row in enumerate(LETTERS[name]):
        for dx, mark in enumerate(row):
            if mark == "#":
                pixels[left + dx, top + dy] = color


def draw_categorized(pixels, left):
    # Two groups, each a heading box with two entries beside it.
    for group in range(2):
        top = 1 + group * 8
        fill(pixels, left + 1, top, left + 4, top + 3, HEAD)
        fill(pixels, left + 6, top + 1, left + 14, top + 1, INK)
        fill(pixels, left + 6, top + 4, left + 12, top + 4, INK)


def draw_alphabetical(pixels, left):
    # "A" over "Z" at the left, entries of falling length at the right.
    letter(pixels, left + 1, 1, "A", HEAD)
    letter(pixels, left + 1, 9, "Z", HEAD)
    for line in range(4):
        fill(pixels, left + 7, 2 + line * 4, left + 14 - line, 2 + line * 4, INK)


def draw_sort(first, second):
    image = Image.new("RGB", (SIZE, SIZE), MAGENTA_KEY)
    pixels = image.load()
    letter(pixels, 2, 1, first, HEAD)
    letter(pixels, 2, 9, second, HEAD)
    # A downward arrow: the order runs from the upper letter to the lower one.
    fill(pixels, 11, 2, 11, 12, ARROW)
    for step in range(1, 4):
        fill(pixels, 11 - step, 12 - step, 11 + step, 12 - step, ARROW)
    return image


def draw_clear_filter():
    image = Image.new("RGB", (SIZE, SIZE), MAGENTA_KEY)
    pixels = image.load()
    # A funnel: a wide top narrowing to a spout.
    for row in range(6):
        half = 6 - row
        fill(pixels, 7 - half, 2 + row, 7 + half, 2 + row, FUNNEL)
        if half > 1:
            fill(pixels, 8 - half, 2 + row, 6 + half, 2 + row, FUNNEL_FILL)
    fill(pixels, 6, 8, 8, 12, FUNNEL)
    fill(pixels, 7, 8, 7, 11, FUNNEL_FILL)
    # A red cross at the lower right.
    for step in range(5):
        for x in (10 + step, 14 - step):
            pixels[x, 10 + step] = CROSS
            if x < SIZE - 1:
                pixels[x + 1, 10 + step] = CROSS
    return image


def draw_filter_image(active):
    image = Image.new("RGB", FILTER_IMAGE_SIZE, MAGENTA_KEY)
    pixels = image.load()
    if active:
        # A funnel: four rows narrowing towards a two-pixel spout.
        for row in range(4):
            fill(pixels, 3 + row, 1 + row, 10 - row, 1 + row, FILTER_GLYPH)
        fill(pixels, 6, 5, 7, 7, FILTER_GLYPH)
    else:
        # A downward arrow: four rows narrowing to a point.
        for row in range(4):
            fill(pixels, 4 + row, 3 + row, 10 - row, 3 + row, FILTER_GLYPH)
    return image


def draw_rect_part(part):
    # A grey rectangle outline with the named edge (0 left, 1 top, 2 right, 3 bottom) drawn thick in red.
    image = Image.new("RGB", (SIZE, SIZE), MAGENTA_KEY)
    pixels = image.load()
    left, top, right, bottom = 2, 2, 13, 13
    fill(pixels, left, top, right, top, RECT_OUTLINE)
    fill(pixels, left, bottom, right, bottom, RECT_OUTLINE)
    fill(pixels, left, top, left, bottom, RECT_OUTLINE)
    fill(pixels, right, top, right, bottom, RECT_OUTLINE)
    edges = [(left, top, left + 1, bottom), (left, top, right, top + 1),
             (right - 1, top, right, bottom), (left, bottom - 1, right, bottom)]
    fill(pixels, *edges[part], RECT_EDGE)
    return image


def draw_view_toolbar():
    image = Image.new("RGB", (SIZE * 2, SIZE), GREY_KEY)
    pixels = image.load()
    draw_categorized(pixels, 0)
    draw_alphabetical(pixels, SIZE)
    return image


# ---- Cursors: 32 x 32 shapes with their hot spots; a column cursor turned a quarter is the row's ----

RESIZE_COLUMN_ID, RESIZE_COLUMN_COLLAPSED_ID = 30262, 30263
RESIZE_ROW_ID, RESIZE_ROW_COLLAPSED_ID = 30260, 30261
SELECT_DOWN_ID, SELECT_UP_ID, SELECT_LEFT_ID, SELECT_RIGHT_ID = 30275, 30276, 30277, 30278
# The pointing hand of links (tree items under hot tracking, hyperlink cells) where the system has none.
HAND_ID = 30264
CURSOR_CENTRE = 15


def resize_cursor(collapsed):
    """A divider (two for a collapsed line) with an arrow out to each side; the hot spot at its middle."""
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    c = CURSOR_CENTRE
    bars = (c - 2, c + 2) if collapsed else (c,)
    for x in bars:
        draw.rectangle((x, c - 7, x + 1, c + 8), fill=1)
    left, right = bars[0] - 2, bars[-1] + 3
    draw.rectangle((left - 4, c, left, c + 1), fill=1)
    draw.polygon([(left - 8, c), (left - 4, c - 4), (left - 4, c + 5), (left - 8, c + 1)], fill=1)
    draw.rectangle((right, c, right + 4, c + 1), fill=1)
    draw.polygon([(right + 8, c), (right + 4, c - 4), (right + 4, c + 5), (right + 8, c + 1)], fill=1)
    return shape, (c, c)


def select_down_cursor():
    """A short thick arrow pointing down, the hot spot at its tip."""
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    c = CURSOR_CENTRE
    draw.rectangle((c - 2, 4, c + 3, 16), fill=1)
    draw.polygon([(c - 6, 17), (c + 7, 17), (c + 1, 24), (c, 24)], fill=1)
    return shape, (c, 24)


def hand_cursor():
    """A hand with the index finger raised; the hot spot at the fingertip."""
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    draw.rectangle((10, 2, 12, 14), fill=1)
    for left, top in ((13, 9), (16, 10), (19, 11)):
        draw.rectangle((left, top, left + 2, 16), fill=1)
    draw.polygon([(5, 14), (9, 14), (10, 17), (21, 17), (21, 23), (18, 27), (11, 27)], fill=1)
    return shape, (11, 2)


def turned(cursor, quarters):
    """The cursor turned counter-clockwise by quarter turns, its hot spot with it."""
    shape, (x, y) = cursor
    for _ in range(quarters):
        shape = shape.transpose(Image.Transpose.ROTATE_90)
        x, y = y, 31 - x
    return shape, (x, y)


def grid_cursors():
    down = select_down_cursor()
    return {
        RESIZE_COLUMN_ID: resize_cursor(False),
        RESIZE_COLUMN_COLLAPSED_ID: resize_cursor(True),
        RESIZE_ROW_ID: turned(resize_cursor(False), 1),
        RESIZE_ROW_COLLAPSED_ID: turned(resize_cursor(True), 1),
        SELECT_DOWN_ID: down,
        SELECT_RIGHT_ID: turned(down, 1),
        SELECT_UP_ID: turned(down, 2),
        SELECT_LEFT_ID: turned(down, 3),
        HAND_ID: hand_cursor(),
    }


def cursor_lines(output):
    lines = []
    for cursor_id, (shape, hot_spot) in sorted(grid_cursors().items()):
        path = os.path.join(output, "cursor_%d.cur" % cursor_id)
        write_cursor(path, shape, hot_spot)
        raw = os.path.join(output, "cursor_%d.bin" % cursor_id)
        with open(raw, "wb") as handle:
            handle.write(raw_cursor_image(path))
        lines.append('%d RCDATA "%s"' % (cursor_id, os.path.basename(raw)))
    return lines


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    bitmaps = [
        (VIEW_TOOLBAR_ID, "property_view_toolbar.bmp", draw_view_toolbar()),
        (SORT_ASCENDING_ID, "filter_sort_ascending.bmp", draw_sort("A", "Z")),
        (SORT_DESCENDING_ID, "filter_sort_descending.bmp", draw_sort("Z", "A")),
        (CLEAR_FILTER_ID, "filter_clear.bmp", draw_clear_filter()),
        (FILTER_ACTIVE_IMAGE_ID, "filter_button_active.bmp", draw_filter_image(True)),
        (FILTER_IMAGE_ID, "filter_button.bmp", draw_filter_image(False)),
    ] + [(RECT_PART_FIRST_ID + part, "rect_part_%d.bmp" % (part + 1), draw_rect_part(part)) for part in range(4)]
    lines = ["// Written by make_grid_bitmaps.py: the grid's bitmaps, tool bar and tip strings.",
             "LANGUAGE 9, 1",
             "// Version 1, buttons 16 x 16, two entries.",
             "%d 241" % VIEW_TOOLBAR_ID,
             "BEGIN",
             "    1, %d, %d, 2, %d, %d" % (SIZE, SIZE, CATEGORIZED_ID, ALPHABETICAL_ID),
             "END"]
    save_bitmaps(output, bitmaps, lines)
    lines += ["STRINGTABLE",
              "BEGIN",
              '    %d "Categorized\\nCategorized"' % CATEGORIZED_ID,
              '    %d "Alphabetical\\nAlphabetical"' % ALPHABETICAL_ID,
              "END"]
    lines += cursor_lines(output)
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "grid_bitmaps.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
