#!/usr/bin/env python3
"""Draws the report grid's bitmap resources and the resource script that names them.

Usage: make_report_bitmaps.py OUTPUT_DIR. Writes report_bitmaps.rc and two 24-bit BMPs:
- 30449, the header background every report grid shares: 8 x 22, the top 19 rows RGB(236,233,216), then
  one row each of RGB(220,216,200), RGB(210,207,190) and RGB(197,194,178);
- 30450, the header context menu's command icons: a strip of five 16 x 16 tiles on a magenta key, for
  Sort Ascending, Sort Descending, Group By, Group By Box and Field Chooser, in this order.
Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "tools", "glyphs"))
from pixel_rects import fill, frame  # noqa: E402
from resource_script import write_if_changed, save_bitmaps  # noqa: E402

HEADER_ID = 30449
COMMANDS_ID = 30450
HEADER_SIZE = (8, 22)
HEADER_ROWS = [(236, 233, 216)] * 19 + [(220, 216, 200), (210, 207, 190), (197, 194, 178)]

SIZE = 16
MAGENTA_KEY = (255, 0, 255)
INK = (64, 64, 64)
ARROW = (0, 110, 200)
BOX = (90, 90, 90)
BOX_FILL = (250, 240, 200)
BAR = (0, 0, 128)


def draw_header():
    image = Image.new("RGB", HEADER_SIZE)
    pixels = image.load()
    for y, color in enumerate(HEADER_ROWS):
        fill(pixels, 0, y, HEADER_SIZE[0] - 1, y, color)
    return image


def draw_sort(pixels, left, ascending):
    # Bars growing downwards (ascending) or upwards, with an arrow beside them.
    for row in range(4):
        length = 2 + 2 * (row if ascending else 3 - row)
        fill(pixels, left + 1, 2 + row * 3, left + length, 3 + row * 3, INK)
    fill(pixels, left + 12, 2, left + 12, 12, ARROW)
    tip = 12 if ascending else 2
    step_sign = -1 if ascending else 1
    for step in range(1, 4):
        y = tip + step_sign * step
        fill(pixels, left + 12 - step, y, left + 12 + step, y, ARROW)


def draw_group_by(pixels, left):
    # A column button and, below and to the right, a second one: a staircase.
    frame(pixels, left + 1, 1, left + 9, 5, BOX)
    fill(pixels, left + 2, 2, left + 8, 4, BOX_FILL)
    fill(pixels, left + 4, 6, left + 4, 9, INK)
    fill(pixels, left + 4, 9, left + 5, 9, INK)
    frame(pixels, left + 6, 8, left + 14, 12, BOX)
    fill(pixels, left + 7, 9, left + 13, 11, BOX_FILL)


def draw_group_box(pixels, left):
    # The group area: a strip with one button in it, above a header row.
    frame(pixels, left + 0, 1, left + 15, 9, BOX)
    fill(pixels, left + 1, 2, left + 14, 8, BOX_FILL)
    frame(pixels, left + 2, 3, left + 9, 7, INK)
    fill(pixels, left + 0, 11, left + 15, 14, BAR)


def draw_field_chooser(pixels, left):
    # A small window with a caption and a list of fields.
    frame(pixels, left + 1, 1, left + 14, 14, BOX)
    fill(pixels, left + 2, 2, left + 13, 4, BAR)
    fill(pixels, left + 2, 5, left + 13, 13, (255, 255, 255))
    for row in range(3):
        fill(pixels, left + 4, 7 + row * 2, left + 11, 7 + row * 2, INK)


def draw_commands():
    image = Image.new("RGB", (SIZE * 5, SIZE), MAGENTA_KEY)
    pixels = image.load()
    draw_sort(pixels, 0, True)
    draw_sort(pixels, SIZE, False)
    draw_group_by(pixels, 2 * SIZE)
    draw_group_box(pixels, 3 * SIZE)
    draw_field_chooser(pixels, 4 * SIZE)
    return image


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    bitmaps = [(HEADER_ID, "report_header.bmp", draw_header()), (COMMANDS_ID, "report_commands.bmp", draw_commands())]
    lines = ["// Written by make_report_bitmaps.py: the report grid's bitmaps."]
    save_bitmaps(output, bitmaps, lines)
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "report_bitmaps.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
