#!/usr/bin/env python3
"""Draws the shell file dialog's icon-button bitmaps and the resource script that names them.

Usage: make_shell_art.py OUTPUT_DIR. Writes one 24 x 24 32-bit BMP with straight alpha per button
(the bitmap id is the button's control id) and shell_art.rc. Each glyph is drawn four times larger as a
coverage mask and scaled down, so its edges are smooth. Deterministic, so a rebuild writes the same bytes.
"""
import os
import struct
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from resource_script import write_if_changed  # noqa: E402

SIZE = 24
SCALE = 4
INK = (36, 72, 128)
ACCENT = (214, 150, 40)


def polygon(draw, points):
    draw.polygon([(x * SCALE, y * SCALE) for x, y in points], fill=255)


def line(draw, points, width):
    draw.line([(x * SCALE, y * SCALE) for x, y in points], fill=255, width=width * SCALE)


def back(draw):
    polygon(draw, [(3, 12), (11, 4), (11, 9), (21, 9), (21, 15), (11, 15), (11, 20)])


def forward(draw):
    polygon(draw, [(21, 12), (13, 4), (13, 9), (3, 9), (3, 15), (13, 15), (13, 20)])


def up(draw):
    polygon(draw, [(2, 9), (8, 9), (10, 11), (21, 11), (21, 21), (2, 21)])
    polygon(draw, [(14, 1), (20, 7), (16, 7), (16, 10), (12, 10), (12, 7), (8, 7)])


def delete(draw):
    line(draw, [(5, 5), (19, 19)], 3)
    line(draw, [(19, 5), (5, 19)], 3)


def new_folder(draw):
    polygon(draw, [(2, 8), (8, 8), (10, 10), (18, 10), (18, 21), (2, 21)])


def refresh(draw):
    box = [4 * SCALE, 4 * SCALE, 20 * SCALE, 20 * SCALE]
    draw.arc(box, 300, 220, fill=255, width=3 * SCALE)
    polygon(draw, [(3, 3), (10, 3), (3, 10)])


def view_menu(draw):
    for y in (3, 11):
        for x in (3, 11):
            draw.rectangle([x * SCALE, y * SCALE, (x + 6) * SCALE - 1, (y + 6) * SCALE - 1], fill=255)
    polygon(draw, [(16, 18), (23, 18), (19.5, 22)])


def collapse(draw):
    for top in (5, 12):
        line(draw, [(5, top + 7), (12, top), (19, top + 7)], 3)


def expand(draw):
    for top in (5, 12):
        line(draw, [(5, top), (12, top + 7), (19, top)], 3)


# Control id, glyph, and an accent mask drawn over it (the new folder's star) or None.
def new_folder_accent(draw):
    line(draw, [(19, 1), (19, 9)], 2)
    line(draw, [(15, 5), (23, 5)], 2)


GLYPHS = [
    (30725, back, None),
    (30726, forward, None),
    (30729, up, None),
    (30730, delete, None),
    (30731, new_folder, new_folder_accent),
    (30732, refresh, None),
    (30733, view_menu, None),
    (30736, collapse, None),
    (30737, expand, None),
]


def coverage(draw_glyph):
    mask = Image.new("L", (SIZE * SCALE, SIZE * SCALE), 0)
    draw_glyph(ImageDraw.Draw(mask))
    return mask.resize((SIZE, SIZE), Image.BOX)


def write_bmp(path, pixels):
    """A bottom-up 32-bit BI_RGB bitmap; the fourth byte of each pixel is its (straight) alpha."""
    rows = []
    for y in range(SIZE - 1, -1, -1):
        rows.append(b"".join(struct.pack("<BBBB", b, g, r, a) for r, g, b, a in pixels[y * SIZE:(y + 1) * SIZE]))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as handle:
        handle.write(header + info + data)


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    lines = ["// Written by make_shell_art.py: the file dialog's icon-button bitmaps."]
    for control_id, glyph, accent in GLYPHS:
        ink = list(coverage(glyph).getdata())
        mark = list(coverage(accent).getdata()) if accent else [0] * (SIZE * SIZE)
        pixels = []
        for a, m in zip(ink, mark):
            colour, alpha = (ACCENT, m) if m > a else (INK, a)
            pixels.append(colour + (alpha,) if alpha else (0, 0, 0, 0))
        name = "shell_button_%d.bmp" % control_id
        write_bmp(os.path.join(output, name), pixels)
        lines.append('%d BITMAP "%s"' % (control_id, name))
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "shell_art.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
