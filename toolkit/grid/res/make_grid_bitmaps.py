#!/usr/bin/env python3
"""Draws the grid's bitmap resources and the resource script that names them.

Usage: make_grid_bitmaps.py OUTPUT_DIR. Writes one 24-bit BMP per bitmap resource and grid_bitmaps.rc:
the property grid's view tool bar 30387 (two 16 x 16 buttons on a light grey key, commands 30388 and
30389, with their tip strings) and the header-filter menu's command pictures 30600 (sort A to Z), 30601
(sort Z to A) and 30602 (clear the filter), and the rectangle-part cell's icons 30970 to 30973 (left,
top, right, bottom edge of a rectangle), 16 x 16 on a magenta key. Deterministic, so a rebuild writes
the same bytes.
"""
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from pixel_rects import fill  # noqa: E402
from resource_script import write_if_changed, save_bitmaps  # noqa: E402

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


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    bitmaps = [
        (VIEW_TOOLBAR_ID, "property_view_toolbar.bmp", draw_view_toolbar()),
        (SORT_ASCENDING_ID, "filter_sort_ascending.bmp", draw_sort("A", "Z")),
        (SORT_DESCENDING_ID, "filter_sort_descending.bmp", draw_sort("Z", "A")),
        (CLEAR_FILTER_ID, "filter_clear.bmp", draw_clear_filter()),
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
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "grid_bitmaps.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
