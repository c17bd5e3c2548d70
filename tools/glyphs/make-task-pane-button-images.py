#!/usr/bin/env python3
"""Draws the two built-in task-group expand-button images (19 x 19, pure green around a round button:
one for normal groups, one with a stronger ring for special groups) as 24-bit BMP files and writes them
as constant byte arrays into toolkit/paint/ops/panes/VzTaskPaneButtonImages.cpp. The theme tints them
to the caption's colour, so they are drawn in greys.

Run from the repository root after changing a picture: tools/glyphs/make-task-pane-button-images.py
"""
import sys
from pathlib import Path

from bmp_arrays import bmp, write_generated

GREEN = (0x00, 0xFF, 0x00)
SIZE = 19


def grey(level):
    return (level, level, level)


def button(ring, fill_top, fill_bottom):
    """Rows top to bottom: a disc of radius 8.5 with a one-pixel ring and a vertical gradient inside;
    pure green (transparent) around it."""
    centre = (SIZE - 1) / 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            distance = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if distance > 8.6:
                row.append(GREEN)
            elif distance > 7.6:
                row.append(ring)
            else:
                level = fill_top + (fill_bottom - fill_top) * y // (SIZE - 1)
                row.append(grey(level))
        rows.append(row)
    return rows


def images():
    return [
        ('kTaskPaneButtonNormal', 'task-pane-button-normal.bmp', bmp(button(grey(0xB0), 0xFF, 0xE0))),
        ('kTaskPaneButtonSpecial', 'task-pane-button-special.bmp', bmp(button(grey(0x80), 0xF4, 0xC8))),
    ]


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path('.')
    write_generated(root, 'tools/glyphs/make-task-pane-button-images.py', 'toolkit/paint/ops/panes/VzTaskPaneButtonImages.h', 'toolkit/paint/ops/panes/VzTaskPaneButtonImages.cpp', images())


if __name__ == '__main__':
    main()
