#!/usr/bin/env python3
"""Draws the button image palette of customize mode and the resource script that names it.

Usage: make_button_image_palette.py OUTPUT_DIR. Writes bitmap 30400: 42 pictures of 16 x 16 side by
side (678 x 16, 24 bits, the last 6 columns key colour) on a magenta key, and button_image_palette.rc.
Each picture is made of filled shapes; a shape's border pixels (those beside a pixel outside it) are
drawn dark, so every picture has an outline. Deterministic, so a rebuild writes the same bytes.
"""
import math
import os
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[4] / "tools" / "glyphs"))
from bmp_arrays import bmp  # noqa: E402
from resource_script import write_if_changed  # noqa: E402

MAGENTA = (0xFF, 0x00, 0xFF)
SIZE = 16
COUNT = 42
STRIP_WIDTH = 678
OUTLINE = (0x30, 0x30, 0x30)

RED, GREEN, BLUE = (0xE0, 0x30, 0x30), (0x30, 0xA0, 0x40), (0x30, 0x60, 0xD0)
YELLOW, ORANGE, PURPLE = (0xF8, 0xD0, 0x30), (0xF0, 0x80, 0x20), (0x90, 0x40, 0xC0)
WHITE, GREY, BROWN = (0xF8, 0xF8, 0xF8), (0xA0, 0xA0, 0xA0), (0xA0, 0x68, 0x30)
CYAN, PINK, NAVY = (0x30, 0xB8, 0xD8), (0xF0, 0x80, 0xB0), (0x20, 0x30, 0x80)


# ---- Shapes: each a test of a pixel centre (x + 0.5, y + 0.5) ----

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in < (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def polygon(*points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def thick_line(x0, y0, x1, y1, width):
    length = math.hypot(x1 - x0, y1 - y0)

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * (x1 - x0) + (y - y0) * (y1 - y0)) / (length * length)))
        return math.hypot(x - (x0 + t * (x1 - x0)), y - (y0 + t * (y1 - y0))) <= width / 2
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def star(cx, cy, r_out, r_in, points=5):
    corners = []
    for i in range(points * 2):
        angle = -math.pi / 2 + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(*corners)


def regular(cx, cy, r, sides, turn=0.0):
    return polygon(*[(cx + r * math.cos(turn + i * 2 * math.pi / sides),
                      cy + r * math.sin(turn + i * 2 * math.pi / sides)) for i in range(sides)])


# ---- The pictures: layers of (shape, colour[, PLAIN]), later layers drawn over earlier ones ----

# A layer marked plain has no outline of its own (thin strokes); dark colours never have one.
PLAIN = True

HEART = union(circle(5, 6, 3.6), circle(11, 6, 3.6), polygon((1.6, 7), (14.4, 7), (8, 14.5)))
ARROW_UP = polygon((8, 1), (15, 8), (11, 8), (11, 15), (5, 15), (5, 8), (1, 8))


def turned(shape, quarter_turns):
    def inside(x, y):
        for _ in range(quarter_turns):
            x, y = y, SIZE - x
        return shape(x, y)
    return inside


PICTURES = [
    [(circle(8, 8, 6.5), RED)],
    [(rect(2, 2, 14, 14), BLUE)],
    [(polygon((8, 1.5), (15, 14.5), (1, 14.5)), GREEN)],
    [(polygon((8, 1), (15, 8), (8, 15), (1, 8)), YELLOW)],
    [(star(8, 8.5, 7.5, 3.2), ORANGE)],
    [(HEART, RED)],
    [(ARROW_UP, GREEN)],
    [(turned(ARROW_UP, 2), GREEN)],
    [(turned(ARROW_UP, 1), BLUE)],
    [(turned(ARROW_UP, 3), BLUE)],
    [(union(rect(6, 1.5, 10, 14.5), rect(1.5, 6, 14.5, 10)), GREEN)],
    [(union(thick_line(3, 3, 13, 13, 3.4), thick_line(13, 3, 3, 13, 3.4)), RED)],
    [(union(thick_line(2, 8.5, 6, 12.5, 3.2), thick_line(6, 12.5, 14, 3.5, 3.2)), GREEN)],
    [(rect(2, 1, 3.9, 15), BROWN), (polygon((4, 1.5), (14.5, 4.5), (4, 8.5)), RED)],
    [(polygon((8, 1), (15, 7.5), (1, 7.5)), RED), (rect(3, 7, 13, 15), WHITE), (rect(7, 10, 9.9, 15), BROWN)],
    [(union(polygon((4, 12), (5, 5), (8, 2), (11, 5), (12, 12)), rect(2, 11, 14, 13)), YELLOW),
     (circle(8, 14.2, 1.8), BROWN)],
    [(polygon((9.5, 0.5), (3, 9), (7.5, 9), (6, 15.5), (13, 6.5), (8.5, 6.5)), YELLOW)],
    [(minus(circle(8, 8, 6.8), circle(11.5, 5.5, 5.6)), YELLOW)],
    [(circle(8, 8, 7), YELLOW), (circle(5.5, 6, 1.2), OUTLINE), (circle(10.5, 6, 1.2), OUTLINE),
     (minus(ring(8, 8, 4.8, 3.4), rect(0, 0, 16, 8.5)), OUTLINE)],
    [(circle(8, 8, 7), CYAN), (circle(5.5, 6, 1.2), OUTLINE), (circle(10.5, 6, 1.2), OUTLINE),
     (minus(ring(8, 14, 4.8, 3.4), rect(0, 11.5, 16, 16)), OUTLINE)],
    [(regular(8, 8, 7, 6), PURPLE)],
    [(regular(8, 8.6, 7.2, 5, -math.pi / 2), ORANGE)],
    [(ring(8, 8, 7, 3.5), BLUE)],
    [(polygon((2.5, 1), (10, 1), (13.5, 4.5), (13.5, 15), (2.5, 15)), WHITE),
     (polygon((10, 1), (13.5, 4.5), (10, 4.5)), GREY)],
    [(polygon((1, 3), (6, 3), (7.5, 5), (15, 5), (15, 14), (1, 14)), YELLOW)],
    [(rect(1, 3, 15, 13), WHITE), (union(thick_line(1.5, 3.5, 8, 9, 1.2), thick_line(14.5, 3.5, 8, 9, 1.2)),
                                   OUTLINE)],
    [(ring(5, 8, 4.5, 2), YELLOW), (union(rect(9, 7, 15, 9), rect(12, 9, 13.5, 12)), YELLOW)],
    [(ring(8, 6, 4.5, 2.5), GREY), (rect(2.5, 7, 13.5, 15), YELLOW), (rect(7, 9.5, 9, 12.5), OUTLINE)],
    [(circle(8, 8, 7), WHITE), (union(rect(7.5, 3, 8.5, 8.5), rect(7.5, 7.5, 12, 8.5)), OUTLINE)],
    [(ring(6.5, 6.5, 5.5, 3.5), NAVY), (circle(6.5, 6.5, 3.5), CYAN), (thick_line(10.5, 10.5, 14.5, 14.5, 3), BROWN)],
    [(thick_line(3, 13, 13, 3, 4.2), YELLOW), (polygon((1, 15), (2, 11), (5, 14)), BROWN)],
    [(polygon((3, 4), (13, 4), (12, 15), (4, 15)), GREY), (rect(2, 2, 14, 3.9), GREY), (rect(6, 0.5, 10, 2), GREY)],
    [(union(circle(5, 12.5, 2.8), rect(6.5, 2, 8.3, 12.5), polygon((7, 1.5), (13.5, 4), (13.5, 7), (7, 4.5))), NAVY)],
    [(union(circle(8, 10, 5), polygon((8, 0.5), (3.4, 8.5), (12.6, 8.5))), CYAN)],
    [(polygon((2, 14), (3, 6), (8, 2), (14, 1.5), (13.5, 8), (9, 13)), GREEN), (thick_line(2, 14.5, 10, 6, 1.2),
                                                                             OUTLINE)],
    [(union(*[thick_line(8, 8, 8 + 7.5 * math.cos(a * math.pi / 4), 8 + 7.5 * math.sin(a * math.pi / 4), 1.6)
              for a in range(8)]), ORANGE, PLAIN), (circle(8, 8, 4.2), YELLOW)],
    [(union(circle(5, 10, 3.5), circle(9, 7, 4.5), circle(12, 10.5, 3), rect(5, 10, 12, 13.5)), WHITE)],
    [(minus(circle(8, 8, 7), rect(0, 8.5, 16, 16)), PURPLE), (rect(7.3, 8, 8.7, 13.5), OUTLINE),
     (minus(ring(5.8, 13.5, 2.9, 1.5), rect(0, 0, 16, 13.5)), OUTLINE)],
    [(rect(2, 4, 11, 14), WHITE), (ring(11.5, 8.5, 3.5, 1.6), WHITE)],
    [(minus(union(circle(8, 8, 5.2), rect(6.5, 0.5, 9.5, 15.5), rect(0.5, 6.5, 15.5, 9.5),
                  thick_line(2.5, 2.5, 13.5, 13.5, 3), thick_line(13.5, 2.5, 2.5, 13.5, 3)),
            circle(8, 8, 2.2)), GREY)],
    [(circle(8, 8, 7), BLUE), (union(minus(ring(8, 5.5, 3.2, 1.5), rect(0, 6, 6, 16)), rect(7.2, 8, 8.8, 10.5),
                                    rect(7.2, 11.8, 8.8, 13.2)), WHITE)],
    [(polygon((8, 1), (15, 14.5), (1, 14.5)), YELLOW), (union(rect(7.2, 5.5, 8.8, 10.5), rect(7.2, 11.8, 8.8, 13.2)),
                                                        OUTLINE)],
]


def picture_rows(layers):
    rows = [[MAGENTA] * SIZE for _ in range(SIZE)]
    for layer in layers:
        shape, colour = layer[:2]
        plain = len(layer) > 2
        mask = [[shape(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]
        for y in range(SIZE):
            for x in range(SIZE):
                if not mask[y][x]:
                    continue
                edge = any(not (0 <= x + dx < SIZE and 0 <= y + dy < SIZE and mask[y + dy][x + dx])
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                rows[y][x] = OUTLINE if edge and not plain and colour not in (OUTLINE, NAVY) else colour
    return rows


def main():
    assert len(PICTURES) == COUNT
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    strip = [[MAGENTA] * STRIP_WIDTH for _ in range(SIZE)]
    for index, layers in enumerate(PICTURES):
        for y, row in enumerate(picture_rows(layers)):
            strip[y][index * SIZE:(index + 1) * SIZE] = row
    data = bmp(strip)
    name = "button_image_palette_30400.bmp"
    path = os.path.join(output, name)
    if not os.path.exists(path) or open(path, "rb").read() != data:
        with open(path, "wb") as handle:
            handle.write(data)
    write_if_changed(os.path.join(output, "button_image_palette.rc"),
                     "// Written by make_button_image_palette.py: the button image palette.\n"
                     '30400 BITMAP "%s"\n' % name)


if __name__ == "__main__":
    main()
