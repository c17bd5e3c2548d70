#!/usr/bin/env python3
"""Draws the tab strip's bitmap resources and the resource script that names them.

Usage: make_tab_glyphs.py OUTPUT_DIR. Writes one 24-bit BMP per resource id and tab_glyphs.rc. The
item close glyph is four 16 x 16 frames side by side on a magenta key: the source of the disabled look
(the tab window greys it), normal, hovered and pressed. Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "tools", "glyphs"))
from resource_script import write_if_changed  # noqa: E402

MAGENTA = (255, 0, 255)
FRAME = 16
CLOSE_GLYPH_ID = 30547

# Per frame: the box behind the cross (None: no box), its edge, and the cross colour.
CLOSE_FRAMES = [
    (None, None, (90, 90, 90)),
    (None, None, (70, 70, 70)),
    ((252, 228, 220), (214, 110, 90), (160, 30, 20)),
    ((232, 130, 110), (170, 60, 40), (255, 255, 255)),
]


def draw_close_frame(draw, left, fill, edge, cross):
    if fill is not None:
        draw.rounded_rectangle([left + 1, 1, left + FRAME - 2, FRAME - 2], radius=2, fill=fill, outline=edge)
    cx, cy = left + 7, 7
    for offset in (0, 1):
        draw.line([(cx - 3 + offset, cy - 3), (cx + 3 + offset, cy + 3)], fill=cross)
        draw.line([(cx - 3 + offset, cy + 3), (cx + 3 + offset, cy - 3)], fill=cross)


def draw_close_glyph():
    image = Image.new("RGB", (FRAME * len(CLOSE_FRAMES), FRAME), MAGENTA)
    draw = ImageDraw.Draw(image)
    for index, (fill, edge, cross) in enumerate(CLOSE_FRAMES):
        draw_close_frame(draw, index * FRAME, fill, edge, cross)
    return image


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    name = "tab_close_%d.bmp" % CLOSE_GLYPH_ID
    draw_close_glyph().save(os.path.join(output, name))
    text = "// Written by make_tab_glyphs.py: the tab strip's bitmaps.\n%d BITMAP \"%s\"\n" % (CLOSE_GLYPH_ID, name)
    script = os.path.join(output, "tab_glyphs.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
