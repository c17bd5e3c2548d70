#!/usr/bin/env python3
"""Draws the ribbon file menu's item icons and the resource script that names them.

Usage: make_ribbon_bitmaps.py OUTPUT_DIR. Writes ribbon_bitmaps.rc and two 16 x 16 24-bit BMPs on a
magenta key (the bar makes magenta transparent):
- 30520, Exit: an open door with an arrow leaving through it;
- 30521, Options: a form with two check boxes, one ticked.
Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from pixel_rects import fill, frame  # noqa: E402

EXIT_ID = 30520
OPTIONS_ID = 30521
SIZE = 16
MAGENTA_KEY = (255, 0, 255)
DOOR_FRAME = (96, 64, 32)
DOOR = (176, 120, 64)
ARROW = (200, 40, 40)
PAPER = (255, 255, 255)
EDGE = (96, 96, 96)
TICK = (0, 128, 0)
INK = (64, 64, 64)


def draw_exit():
    image = Image.new("RGB", (SIZE, SIZE), MAGENTA_KEY)
    pixels = image.load()
    frame(pixels, 1, 1, 9, 14, DOOR_FRAME)
    # The door leaf swung open towards the viewer: a narrowing panel with a knob.
    fill(pixels, 2, 2, 6, 13, DOOR)
    pixels[5, 8] = DOOR_FRAME
    # The arrow out through the doorway.
    fill(pixels, 7, 7, 13, 8, ARROW)
    for step in range(1, 4):
        fill(pixels, 13 - step, 7 - step, 13 - step, 8 + step, ARROW)
    fill(pixels, 14, 7, 14, 8, ARROW)
    return image


def draw_options():
    image = Image.new("RGB", (SIZE, SIZE), MAGENTA_KEY)
    pixels = image.load()
    frame(pixels, 1, 0, 14, 15, EDGE)
    fill(pixels, 2, 1, 13, 14, PAPER)
    for top in (3, 9):
        frame(pixels, 3, top, 6, top + 3, EDGE)
        fill(pixels, 8, top + 1, 12, top + 2, INK)
    # A tick in the first box.
    pixels[4, 4] = TICK
    pixels[5, 5] = TICK
    pixels[6, 3] = TICK
    pixels[4, 5] = TICK
    return image


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    bitmaps = [(EXIT_ID, "ribbon_exit.bmp", draw_exit()), (OPTIONS_ID, "ribbon_options.bmp", draw_options())]
    lines = ["// Written by make_ribbon_bitmaps.py: the ribbon file menu's item icons."]
    for resource_id, name, image in bitmaps:
        image.save(os.path.join(output, name))
        lines.append('%d BITMAP "%s"' % (resource_id, name))
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "ribbon_bitmaps.rc")
    # Rewritten only when its text changes, so an unchanged set rebuilds nothing.
    if not os.path.exists(script) or open(script).read() != text:
        with open(script, "w") as handle:
            handle.write(text)


if __name__ == "__main__":
    main()
