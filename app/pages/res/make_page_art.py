#!/usr/bin/env python3
"""Draws the function pages' bitmaps and the resource script that names them.

Usage: make_page_art.py OUTPUT_DIR. Writes the logger tree's image strip (19 images of 16 x 16 on a
white mask colour: one per record kind by kind / 16, then the "Log" root, "No log loaded" and "Start of
log overwritten"), the diagram view's move cursor and the value graph's zoom cursor, the pages' tab icons, the configuration filter's tree images (nine) and page_art.rc. Deterministic, so a rebuild writes the same bytes.
"""
import os
import struct
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from cursor_file import write_cursor  # noqa: E402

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


def write_move_cursor(path):
    """The diagram view's cursor: a black four-headed move arrow with a white outline, 32 x 32 in two
    colours, hot spot (8, 8)."""
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    draw.line((8, 1, 8, 15), fill=1)
    draw.line((1, 8, 15, 8), fill=1)
    for tip, a, b in (((8, 0), (5, 3), (11, 3)), ((8, 16), (5, 13), (11, 13)),
                      ((0, 8), (3, 5), (3, 11)), ((16, 8), (13, 5), (13, 11))):
        draw.polygon([tip, a, b], fill=1)
    write_cursor(path, shape, (8, 8))


def write_zoom_cursor(path):
    """The value graph's zoom cursor: a magnifier with a plus in its white glass, hot spot in the middle
    of the glass (10, 10)."""
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    draw.ellipse((2, 2, 18, 18), outline=1, width=2)
    draw.line((16, 16, 25, 25), fill=1, width=4)
    draw.line((6, 10, 14, 10), fill=1, width=2)
    draw.line((10, 6, 10, 14), fill=1, width=2)
    glass = Image.new("1", (32, 32), 0)
    ImageDraw.Draw(glass).ellipse((3, 3, 17, 17), fill=1)
    write_cursor(path, shape, (10, 10), glass)


# The function pages' tab icons: (group id, file name, colour).
TAB_ICONS = [
    (3016, "tab_co2", BLUE),
    (3048, "tab_abc", GREEN),
    (3049, "tab_frac", ORANGE),
    (3013, "tab_temp", RED),
    (3012, "tab_outputs", GREEN),
    (3056, "tab_logger", DARK),
    (3057, "tab_misc", GREY),
]


def write_config_images(path):
    """The configuration filter's tree images: the configuration, a value, then one per block kind."""
    colours = [DARK, GREY, BLUE, GREEN, ORANGE, RED, (120, 80, 160), (0, 150, 140), GREEN]
    strip = Image.new("RGB", (SIZE * len(colours), SIZE), WHITE)
    draw = ImageDraw.Draw(strip)
    for index, colour in enumerate(colours):
        left = index * SIZE
        if index == 1:
            draw.ellipse((left + 5, 5, left + 10, 10), fill=colour)
        else:
            draw.rectangle((left + 2, 3, left + 13, 12), outline=colour, fill=WHITE)
            draw.rectangle((left + 2, 3, left + 13, 5), fill=colour)
    strip.save(path)


# Tab icon images take resource ids from here on: written as raw icon resources with their own ids,
# they never collide with the icons that another resource script of the program numbers itself.
FIRST_ICON_IMAGE_ID = 3100


def write_tab_icon(folder, name, colour, image_id):
    """A 16 x 16, 32-bit icon as an icon image resource and its group resource."""
    icon = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(icon)
    draw.rounded_rectangle((1, 1, 14, 14), radius=3, fill=colour + (255,), outline=DARK + (255,))
    draw.rectangle((5, 5, 10, 10), fill=WHITE + (255,))
    header = struct.pack("<IiiHHIIiiII", 40, 16, 32, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for y in range(15, -1, -1)
                      for r, g, b, a in (icon.getpixel((x, y)) for x in range(16)))
    mask = b"".join((0).to_bytes(4, "big") for _ in range(16))
    image = header + pixels + mask
    group = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHIH", 16, 16, 0, 0, 1, 32, len(image), image_id)
    with open(os.path.join(folder, name + ".icoimg"), "wb") as out:
        out.write(image)
    with open(os.path.join(folder, name + ".icogrp"), "wb") as out:
        out.write(group)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    strip = Image.new("RGB", (SIZE * IMAGE_COUNT, SIZE), WHITE)
    draw = ImageDraw.Draw(strip)
    for index, (shape, colour) in IMAGES.items():
        draw_image(draw, index * SIZE, shape, colour)
    strip.save(os.path.join(folder, "logger_images.bmp"))
    # Every cursor of the program is drawn here: the linker cannot merge cursor resources of two resource
    # objects.
    write_move_cursor(os.path.join(folder, "move.cur"))
    write_zoom_cursor(os.path.join(folder, "zoom.cur"))
    with open(os.path.join(folder, "page_art.rc"), "w") as script:
        script.write("// Drawn by make_page_art.py.\n")
        script.write('3055 BITMAP "logger_images.bmp"\n')
        script.write('3058 CURSOR "move.cur"\n')
        script.write('3048 CURSOR "zoom.cur"\n')
        write_config_images(os.path.join(folder, "config_images.bmp"))
        script.write('3054 BITMAP "config_images.bmp"\n')
        for index, (number, name, colour) in enumerate(TAB_ICONS):
            image_id = FIRST_ICON_IMAGE_ID + index
            write_tab_icon(folder, name, colour, image_id)
            # Types 3 and 14: an icon image and its group.
            script.write('%d 3 "%s.icoimg"\n' % (image_id, name))
            script.write('%d 14 "%s.icogrp"\n' % (number, name))


if __name__ == "__main__":
    main(sys.argv[1])
