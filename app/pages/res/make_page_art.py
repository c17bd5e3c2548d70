#!/usr/bin/env python3
"""Draws the function pages' bitmaps and the resource script that names them.

Usage: make_page_art.py OUTPUT_DIR. Writes the logger tree's image strip (19 images of 16 x 16 on a
white mask colour: one per record kind by kind / 16, then the "Log" root, "No log loaded" and "Start of
log overwritten") and page_art.rc. Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys

from PIL import Image, ImageDraw

GREEN = (166, 198, 58)
BLUE = (0, 138, 201)
ORANGE = (230, 140, 30)
RED = (200, 40, 40)
GREY = (150, 150, 150)
DARK = (40, 52, 60)
WHITE = (255, 255, 255)

# Image index: (shape, colour). Kinds without records of their own stay blank.
IMAGES = {
    0x0: ("dot", BLUE),        # data
    0x1: ("clock", DARK),      # timestamp
    0x2: ("power", RED),       # power on
    0x3: ("start", GREEN),     # measurement start
    0x4: ("stop", ORANGE),     # measurement end
    0x8: ("tick", GREEN),      # ABC completed
    0x9: ("tick", BLUE),       # zero calibration completed
    0xA: ("tick", ORANGE),     # background calibration completed
    0xF: ("bar", DARK),        # end marker
    16: ("book", BLUE),        # the "Log" root
    17: ("book", GREY),        # no log loaded
    18: ("cut", RED),          # start of log overwritten
}
IMAGE_COUNT = 19
SIZE = 16


def draw_image(draw, left, shape, colour):
    box = (left + 3, 3, left + 12, 12)
    if shape == "dot":
        draw.ellipse((left + 5, 5, left + 10, 10), fill=colour)
    elif shape == "clock":
        draw.ellipse(box, outline=colour)
        draw.line((left + 8, 8, left + 8, 5), fill=colour)
        draw.line((left + 8, 8, left + 10, 8), fill=colour)
    elif shape == "power":
        draw.arc(box, 300, 240, fill=colour, width=2)
        draw.line((left + 8, 2, left + 8, 8), fill=colour, width=2)
    elif shape == "start":
        draw.polygon([(left + 4, 3), (left + 12, 8), (left + 4, 13)], fill=colour)
    elif shape == "stop":
        draw.rectangle((left + 4, 4, left + 11, 11), fill=colour)
    elif shape == "tick":
        draw.line((left + 3, 8, left + 6, 12, left + 13, 3), fill=colour, width=2)
    elif shape == "bar":
        draw.rectangle((left + 3, 7, left + 12, 9), fill=colour)
    elif shape == "book":
        draw.rectangle((left + 3, 2, left + 12, 13), outline=colour, fill=WHITE)
        for y in (5, 8, 11):
            draw.line((left + 5, y, left + 10, y), fill=colour)
    elif shape == "cut":
        draw.line((left + 2, 13, left + 13, 2), fill=colour, width=2)
        draw.rectangle((left + 3, 3, left + 7, 7), outline=colour)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    strip = Image.new("RGB", (SIZE * IMAGE_COUNT, SIZE), WHITE)
    draw = ImageDraw.Draw(strip)
    for index, (shape, colour) in IMAGES.items():
        draw_image(draw, index * SIZE, shape, colour)
    strip.save(os.path.join(folder, "logger_images.bmp"))
    with open(os.path.join(folder, "page_art.rc"), "w") as script:
        script.write("// Drawn by make_page_art.py.\n")
        script.write('3055 BITMAP "logger_images.bmp"\n')


if __name__ == "__main__":
    main(sys.argv[1])
