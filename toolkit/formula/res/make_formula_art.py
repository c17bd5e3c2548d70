#!/usr/bin/env python3
"""Draws the formula grid's bitmaps and cursors and the resource script that names them.

Usage: make_formula_art.py OUTPUT_DIR. Writes formula_art.rc with
- the name list's icons, 16 x 16 on a magenta key: 30760 a function (an italic "fx" on a box),
  30761 a named range (a block of cells with a selected range);
- the cursors, 32 x 32 in two colours: 30762 the fill handle (a thin cross), 30763 the fill handle
  copying without shifting (the thin cross with a small plus), 30764 a drag that copies (the arrow with
  a plus in a box) and 30287 the cell cursor (the thick white cross).
Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from cursor_file import write_cursor  # noqa: E402
from resource_script import write_if_changed  # noqa: E402

MAGENTA_KEY = (255, 0, 255)
SIZE = 16
BOX = (255, 246, 214)
BOX_EDGE = (176, 140, 60)
INK = (30, 60, 150)
GRID_FILL = (255, 255, 255)
GRID_LINE = (150, 150, 150)
RANGE_FILL = (170, 205, 240)
RANGE_EDGE = (20, 90, 170)

FUNCTION_ICON_ID = 30760
RANGE_ICON_ID = 30761
FILL_CURSOR_ID = 30762
FILL_COPY_CURSOR_ID = 30763
DRAG_COPY_CURSOR_ID = 30764
CELL_CURSOR_ID = 30287


def draw_function_icon():
    image = Image.new("RGB", (SIZE, SIZE), MAGENTA_KEY)
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 1, 15, 14), fill=BOX, outline=BOX_EDGE)
    # An italic f: a slanted stem with a hook at the top and a cross bar.
    draw.line((3, 12, 5, 4), fill=INK)
    draw.line((4, 12, 6, 4), fill=INK)
    draw.line((6, 3, 8, 3), fill=INK)
    draw.line((3, 7, 7, 7), fill=INK)
    # An x.
    draw.line((8, 7, 12, 12), fill=INK)
    draw.line((9, 7, 13, 12), fill=INK)
    draw.line((12, 7, 8, 12), fill=INK)
    return image


def draw_range_icon():
    image = Image.new("RGB", (SIZE, SIZE), MAGENTA_KEY)
    draw = ImageDraw.Draw(image)
    draw.rectangle((0, 1, 15, 14), fill=GRID_FILL, outline=GRID_LINE)
    for x in (5, 10):
        draw.line((x, 1, x, 14), fill=GRID_LINE)
    for y in (5, 10):
        draw.line((0, y, 15, y), fill=GRID_LINE)
    # The named range: the four lower left cells, tinted and framed.
    draw.rectangle((0, 5, 10, 14), fill=RANGE_FILL, outline=RANGE_EDGE)
    draw.line((5, 6, 5, 13), fill=GRID_LINE)
    draw.line((1, 10, 9, 10), fill=GRID_LINE)
    return image


def thin_cross(draw, x, y, arm):
    draw.line((x - arm, y, x + arm, y), fill=1)
    draw.line((x, y - arm, x, y + arm), fill=1)


def write_fill_cursor(path):
    shape = Image.new("1", (32, 32), 0)
    thin_cross(ImageDraw.Draw(shape), 10, 10, 8)
    write_cursor(path, shape, (10, 10))


def write_fill_copy_cursor(path):
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    thin_cross(draw, 10, 10, 8)
    thin_cross(draw, 23, 3, 3)
    write_cursor(path, shape, (10, 10))


def write_drag_copy_cursor(path):
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    # The arrow outline, white inside.
    arrow = [(0, 0), (0, 15), (4, 11), (7, 17), (9, 16), (6, 10), (11, 10)]
    draw.polygon(arrow, outline=1)
    inside = Image.new("1", (32, 32), 0)
    ImageDraw.Draw(inside).polygon(arrow, fill=1)
    # The plus in a box below right of the arrow.
    draw.rectangle((12, 18, 21, 27), outline=1)
    inside_box = Image.new("1", (32, 32), 0)
    ImageDraw.Draw(inside_box).rectangle((12, 18, 21, 27), fill=1)
    inside.paste(inside_box, (0, 0), inside_box)
    thin_cross(draw, 16, 22, 2)
    write_cursor(path, shape, (0, 0), inside)


def write_cell_cursor(path):
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    # A thick cross drawn as its outline; the inside is white.
    cross = [(7, 2), (12, 2), (12, 7), (17, 7), (17, 12), (12, 12), (12, 17), (7, 17), (7, 12), (2, 12),
             (2, 7), (7, 7)]
    draw.polygon(cross, outline=1)
    inside = Image.new("1", (32, 32), 0)
    ImageDraw.Draw(inside).polygon(cross, fill=1)
    write_cursor(path, shape, (9, 9), inside)


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    lines = ["// Written by make_formula_art.py: the formula grid's name-list icons and cursors.",
             "LANGUAGE 9, 1"]
    for resource_id, name, image in [(FUNCTION_ICON_ID, "function.bmp", draw_function_icon()),
                                     (RANGE_ICON_ID, "named_range.bmp", draw_range_icon())]:
        image.save(os.path.join(output, name))
        lines.append('%d BITMAP "%s"' % (resource_id, name))
    for resource_id, name, writer in [(FILL_CURSOR_ID, "fill.cur", write_fill_cursor),
                                      (FILL_COPY_CURSOR_ID, "fill_copy.cur", write_fill_copy_cursor),
                                      (DRAG_COPY_CURSOR_ID, "drag_copy.cur", write_drag_copy_cursor),
                                      (CELL_CURSOR_ID, "cell.cur", write_cell_cursor)]:
        writer(os.path.join(output, name))
        lines.append('%d CURSOR "%s"' % (resource_id, name))
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "formula_art.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
