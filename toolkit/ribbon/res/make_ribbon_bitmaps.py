#!/usr/bin/env python3
"""Draws the ribbon's bitmaps and the resource script that names them.

Usage: make_ribbon_bitmaps.py OUTPUT_DIR. Writes ribbon_bitmaps.rc and three 24-bit BMPs:
- 30520, Exit (16 x 16 on a magenta key, which the bar makes transparent): an open door with an arrow
  leaving through it;
- 30521, Options (16 x 16, magenta key): a form with two check boxes, one ticked;
- 29514, the options pages' banner (664 x 89): a pale blue band fading into the white page, with a
  rule under the header and soft rings on the right. The page header's black text stands on its
  left part, so that part stays light.
Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from pixel_rects import fill, frame  # noqa: E402
from resource_script import write_if_changed, save_bitmaps  # noqa: E402

EXIT_ID = 30520
OPTIONS_ID = 30521
BANNER_ID = 29514
SIZE = 16
BANNER_SIZE = (664, 89)
BANNER_TOP = (205, 224, 247)
BANNER_BOTTOM = (255, 255, 255)
BANNER_RULE = (160, 190, 230)
BANNER_RING = (184, 208, 240)
# The header label spans the top 31 dialog units: the rule sits under it at 96 DPI.
BANNER_RULE_Y = 52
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


def blend(first, second, weight):
    return tuple(round(a + (b - a) * weight) for a, b in zip(first, second))


def draw_banner():
    width, height = BANNER_SIZE
    image = Image.new("RGB", BANNER_SIZE, BANNER_BOTTOM)
    pixels = image.load()
    for y in range(height):
        fill(pixels, 0, y, width - 1, y, blend(BANNER_TOP, BANNER_BOTTOM, y / (height - 1)))
    # Rings around a centre beyond the right edge, fading towards the left.
    centre_x, centre_y = width + 40, -30
    for x in range(width // 2, width):
        for y in range(height):
            distance = ((x - centre_x) ** 2 + (y - centre_y) ** 2) ** 0.5
            if int(distance) % 22 < 2:
                strength = (x - width // 2) / (width // 2)
                pixels[x, y] = blend(pixels[x, y], BANNER_RING, strength)
    # The rule under the header, fading out to the right.
    for x in range(width):
        pixels[x, BANNER_RULE_Y] = blend(BANNER_RULE, pixels[x, BANNER_RULE_Y], x / width)
    return image


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    bitmaps = [(EXIT_ID, "ribbon_exit.bmp", draw_exit()), (OPTIONS_ID, "ribbon_options.bmp", draw_options()),
               (BANNER_ID, "ribbon_options_banner.bmp", draw_banner())]
    lines = ["// Written by make_ribbon_bitmaps.py: the ribbon file menu's item icons and the options banner."]
    save_bitmaps(output, bitmaps, lines)
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "ribbon_bitmaps.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
