#!/usr/bin/env python3
"""Draws the four built-in tree-expand images (9 x 9 and 11 x 11 plus and minus boxes) as 24-bit BMP
files and writes them as constant byte arrays into toolkit/paint/VzGlyphTreeExpandImages.cpp.

Run from the repository root after changing a picture: tools/glyphs/make-tree-expand-images.py
"""
import sys
from pathlib import Path

from bmp_arrays import bmp, write_generated

MAGENTA = (0xFF, 0x00, 0xFF)


def rgb(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def blend(a, b, k, n):
    return tuple(a[i] + (b[i] - a[i]) * k // n for i in range(3))


def box(size, frame, corner, fill_top, fill_bottom, sign, plus):
    """Rows top to bottom of (r, g, b): a one-pixel frame, corner pixels, a vertical gradient fill and
    a sign whose strokes end size // 4 pixels inside the box."""
    last = size - 1
    middle = size // 2
    margin = size // 4
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            on_edge_x, on_edge_y = x in (0, last), y in (0, last)
            if on_edge_x and on_edge_y:
                row.append(corner)
            elif on_edge_x or on_edge_y:
                row.append(frame)
            elif (y == middle and margin <= x <= last - margin) or (plus and x == middle and margin <= y <= last - margin):
                row.append(sign)
            else:
                row.append(blend(fill_top, fill_bottom, y - 1, size - 3))
        rows.append(row)
    return rows


def images():
    small = dict(frame=rgb(0x7898B5), corner=MAGENTA, fill_top=rgb(0xFFFFFF), fill_bottom=rgb(0xD4D4D4),
                 sign=rgb(0x000000))
    large_frame = rgb(0x304860)
    large = dict(frame=large_frame, corner=blend(large_frame, rgb(0xFFFFFF), 1, 2), fill_top=rgb(0xFFFFFF),
                 fill_bottom=rgb(0xB8CCE8), sign=large_frame)
    return [
        ('kTreeExpandPlusSmall', 'tree-expand-plus-9.bmp', bmp(box(9, plus=True, **small))),
        ('kTreeExpandMinusSmall', 'tree-expand-minus-9.bmp', bmp(box(9, plus=False, **small))),
        ('kTreeExpandPlusLarge', 'tree-expand-plus-11.bmp', bmp(box(11, plus=True, **large))),
        ('kTreeExpandMinusLarge', 'tree-expand-minus-11.bmp', bmp(box(11, plus=False, **large))),
    ]


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path('.')
    write_generated(root, 'tools/glyphs/make-tree-expand-images.py', 'toolkit/paint/VzGlyphTreeExpandImages.h', 'toolkit/paint/VzGlyphTreeExpandImages.cpp', images())


if __name__ == '__main__':
    main()
