#!/usr/bin/env python3
"""Draws the colour button's two glyph bitmaps and the resource script that names them.

Usage: make_color_button_glyphs.py OUTPUT_DIR. Writes 30770 (a paint bucket, the fill-colour look) and
30771 (a pencil, the line-colour look) as 16 x 16 24-bit BMPs on a magenta key, and
color_button_glyphs.rc. Rows 12 to 15 stay key colour: the button paints the chosen colour there.
Deterministic, so a rebuild writes the same bytes.
"""
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[4] / "tools" / "glyphs"))
from bmp_arrays import bmp  # noqa: E402
from resource_script import write_if_changed  # noqa: E402

MAGENTA = (0xFF, 0x00, 0xFF)
SIZE = 16
# The glyph keeps to rows 0 to 11; the colour bar takes the rows below.
PICTURE_ROWS = 12

# One character per pixel, rows top to bottom; '.' is the key colour.
BUCKET = [
    "................",
    "......#.........",
    ".....#o#........",
    "....#ooo#.......",
    "...#ooooo#......",
    "..#ooooooo#.....",
    ".#ooooooooo#d...",
    "..#ooooooo#.dd..",
    "...#ooooo#..dd..",
    "....#ooo#...dd..",
    ".....#o#....d...",
    "......#.........",
]
PENCIL = [
    "...........##...",
    "..........#rr#..",
    ".........#wrr#..",
    "........#yyw#...",
    ".......#yyy#....",
    "......#yyy#.....",
    ".....#yyy#......",
    "....#yyy#.......",
    "...#yyy#........",
    "...#ss#.........",
    "...#k#..........",
    "...##...........",
]
COLOURS = {
    ".": MAGENTA,
    "#": (0x40, 0x40, 0x40),
    "o": (0xF4, 0xF4, 0xF4),
    "d": (0x20, 0x60, 0xC0),
    "r": (0xD0, 0x50, 0x50),
    "w": (0xC8, 0xC8, 0xC8),
    "y": (0xF0, 0xC8, 0x40),
    "s": (0xE8, 0xC8, 0x98),
    "k": (0x20, 0x20, 0x20),
}
GLYPHS = [(30770, "color_button_fill_30770.bmp", BUCKET), (30771, "color_button_line_30771.bmp", PENCIL)]


def pixel_rows(picture):
    assert len(picture) == PICTURE_ROWS and all(len(row) == SIZE for row in picture)
    rows = [[COLOURS[c] for c in row] for row in picture]
    rows += [[MAGENTA] * SIZE for _ in range(SIZE - PICTURE_ROWS)]
    return rows


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    lines = ["// Written by make_color_button_glyphs.py: the colour button's glyph bitmaps."]
    for resource_id, name, picture in GLYPHS:
        data = bmp(pixel_rows(picture))
        path = os.path.join(output, name)
        if not os.path.exists(path) or open(path, "rb").read() != data:
            with open(path, "wb") as handle:
                handle.write(data)
        lines.append('%d BITMAP "%s"' % (resource_id, name))
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "color_button_glyphs.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
