#!/usr/bin/env python3
"""Writes the colour models' reference tables into a directory, with colorsys as the colour peer.

Usage: make_model_references.py OUTPUT_DIR. Every table is for a control of 400 x 300 pixels; each line
ends in a flag that is 1 where a channel x 255 lies within 1e-6 of a whole number, where the last bit of
either computation decides the truncation (the test then allows one step).

hexagon.txt   index x y r g b flag        the basic colours' 144 cells: centre and colour
panel1.txt    x y r g b flag              model 1's panel pixel (panel coordinates)
bar2.txt      x r g b flag                model 2's bar column
panel2.txt    colour x y r g b flag       model 2's panel pixel for the model colour 0xBBGGRR
wheel.txt     x y r g b flag              model 3's wheel pixel inside the wheel
markers.txt   colour model px py bx flag  where models 1, 2 and 3 mark a colour (control coordinates)
clicks.txt    colour model x y r g b flag the colour a press at (x, y) gives, starting from a colour
cube.txt      x y r g b                   the RGB cube's picture (square coordinates), every 5th pixel
handles.txt   colour rx ry gx gy bx by    the RGB cube's handles for a colour (control coordinates)
dialog_hsl.txt r g b hue saturation light  the colour dialog's HSL edits for a colour (x 255 + 0.5,
              truncated, at most 255; colours with a component on a half left out)
dialog_rgb.txt hue saturation light r g b flag  the colour of the dialog's HSL edits: (v + 0.5) / 255
"""
import colorsys
import math
import os
import sys

W, H = 400, 300
MARGIN, BAR = 4, 20
PW, PH, BW = W - 2 * MARGIN, H - 3 * MARGIN - BAR, W - 2 * MARGIN


def cdiv(a, b):
    """Integer division truncating toward zero, as C++ does."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def bytes_of(rgb):
    values = [c * 255 for c in rgb]
    flag = any(abs(v - round(v)) < 1e-6 and v > 0.5 for v in values)
    return [int(v) for v in values], int(flag)


def hls(colour):
    r, g, b = colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF
    return colorsys.rgb_to_hls(r / 255, g / 255, b / 255)


def near_whole(value):
    return abs(value - round(value)) < 1e-6


def hexagon(out):
    s = min(W // 16 + 2, cdiv(H - 10, 16) + 2)
    cx, cy = W // 2, cdiv(H - 2 * s - 10, 2)
    cells = [(cx, cy, (255, 255, 255), 0)]
    directions = [(-0.5, 0.8660254), (-1, 0), (-0.5, -0.8660254), (0.5, -0.8660254), (1, 0), (0.5, 0.8660254)]
    for r in range(1, 7):
        x, y = cx + r * s, cy
        lightness = (7 - r) / 7.0 + 0.1
        for dx, dy in directions:
            step = (int(dx * s), int(dy * s))
            for _ in range(r):
                angle = int(math.atan2(y - cy, x - cx) * 180 / 3.14159265358979)
                rgb, flag = bytes_of(colorsys.hls_to_rgb((angle % 360) / 360, lightness, 1.0))
                cells.append((x, y, tuple(rgb), flag))
                x, y = x + step[0], y + step[1]
    y0 = H - s - 5
    g = int(s / 2.3)
    x = cdiv(W - s // 2 - 15 * s // 2 - 3 * s, 2)
    cells.append((x, y0, (255, 255, 255), 0))
    x += 2 * s
    for k in range(1, 16):
        grey = 255 - 15 * k
        cells.append((x, y0 - g if k % 2 else y0 + g, (grey, grey, grey), 0))
        x += s // 2
    x += 3 * s // 2 - 1
    cells.append((x, y0, (0, 0, 0), 0))
    for index, (x, y, rgb, flag) in enumerate(cells):
        out.write("%d %d %d %d %d %d %d\n" % ((index, x, y) + rgb + (flag,)))


SAMPLE_COLOURS = [0x0000FF, 0x00FF00, 0xFF0000, 0x336699, 0x80C040, 0xC0C0C0, 0x102030, 0xFFFFFF, 0x7F7F7F,
                  0x2040E0]


def panels(files):
    for y in range(0, PH, 13):
        for x in range(0, PW, 11):
            rgb, flag = bytes_of(colorsys.hls_to_rgb(x / PW, 0.5, (PH - y - 1) / PH))
            files["panel1"].write("%d %d %d %d %d %d\n" % (x, y, *rgb, flag))
    for x in range(0, BW, 3):
        rgb, flag = bytes_of(colorsys.hls_to_rgb(x / BW, 0.5, 1.0))
        files["bar2"].write("%d %d %d %d %d\n" % (x, *rgb, flag))
    for colour in SAMPLE_COLOURS[:4]:
        h, l, s = hls(colour)
        for y in range(0, PH, 29):
            for x in range(0, PW, 31):
                rgb, flag = bytes_of(colorsys.hls_to_rgb(h, (PH - y - 1) / PH, x / PW))
                files["panel2"].write("%d %d %d %d %d %d %d\n" % (colour, x, y, *rgb, flag))
    cx, cy = PW // 2, PH // 2
    r = (min(PW, PH) - MARGIN) // 2
    for j in range(cy - r, cy + r + 1, 7):
        for i in range(cx - r, cx + r + 1, 7):
            d2 = (cx - i) ** 2 + (cy - j) ** 2
            if d2 > r * r:
                continue
            rgb, flag = bytes_of(colorsys.hls_to_rgb(math.atan2(cy - j, cx - i) / 6.28318530717958, 0.5, d2 / r ** 2))
            files["wheel"].write("%d %d %d %d %d %d\n" % (i, j, *rgb, flag))
    for colour in SAMPLE_COLOURS:
        h, l, s = hls(colour)
        flag = int(any(near_whole(v) for v in (PW * h, PH * s, PW * s, PH * l, BW * l, BW * h)))
        files["markers"].write("%d 1 %d %d %d %d\n" % (colour, MARGIN + int(PW * h), MARGIN + PH - int(PH * s) - 1,
                                                      MARGIN + int(BW * l), flag))
        files["markers"].write("%d 2 %d %d %d %d\n" % (colour, MARGIN + int(PW * s), MARGIN + PH - int(PH * l),
                                                      MARGIN + int(BW * h), flag))
        a = h * 2 * 3.14159265358979
        px = MARGIN + cx - int(math.cos(a) * math.sqrt(s) * r)
        py = MARGIN + cy - int(math.sin(a) * math.sqrt(s) * r)
        files["markers"].write("%d 3 %d %d %d %d\n" % (colour, px, py, MARGIN + int(BW * l), flag))
    # Presses: panel and bar of models 1 and 2, starting from a colour.
    for colour in SAMPLE_COLOURS[3:7]:
        h, l, s = hls(colour)
        for x, y in ((MARGIN + 50, MARGIN + 40), (MARGIN + 300, MARGIN + 200), (2, 1), (W - 1, MARGIN + 100)):
            px, py = min(max(x - MARGIN, 0), PW), min(max(y - MARGIN, 0), PH)
            rgb, flag = bytes_of(colorsys.hls_to_rgb(px / PW, l, (PH - py) / PH))
            files["clicks"].write("%d 1 %d %d %d %d %d %d\n" % (colour, x, y, *rgb, flag))
            rgb, flag = bytes_of(colorsys.hls_to_rgb(h, (PH - py) / PH, px / PW))
            files["clicks"].write("%d 2 %d %d %d %d %d %d\n" % (colour, x, y, *rgb, flag))
        bar_y = PH + 2 * MARGIN + BAR // 2
        for x in (MARGIN + 10, MARGIN + 200, W):
            bx = min(max(x - MARGIN, 0), BW)
            rgb, flag = bytes_of(colorsys.hls_to_rgb(h, bx / BW, s))
            files["clicks"].write("%d 1 %d %d %d %d %d %d\n" % (colour, x, bar_y, *rgb, flag))
            rgb, flag = bytes_of(colorsys.hls_to_rgb(bx / BW, l, s))
            files["clicks"].write("%d 2 %d %d %d %d %d %d\n" % (colour, x, bar_y, *rgb, flag))


def cube_square():
    left, top, right, bottom = 5, 5, W - 5, H - 5
    difference = (right - left) - (bottom - top)
    if difference > 0:
        left, right = left + difference // 2, right - difference // 2
    else:
        top, bottom = top + (-difference) // 2, bottom - (-difference) // 2
    if (right - left) % 4:
        right -= 3
    if (bottom - top) % 4:
        bottom -= 3
    return left, top, right, bottom


def cube(files):
    left, top, right, bottom = cube_square()
    w, h = right - left, bottom - top
    picture = {}
    n = h // 2

    def put(x, y, rgb):
        if 0 <= x < w and 0 <= y < h:
            picture[(x, y)] = rgb

    for i in range(n + 1):
        vi = 255 * i // n
        for j in range(n + 1):
            vj = 255 * j // n
            put(w // 2 - 1 - j, n - i + j // 2, (vi, vj, 0))
            put(w // 2 + j, n - i + j // 2, (vi, 0, vj))
            put(w // 2 + i - j, n + j // 2 + i // 2, (0, vj, vi))
            put(w // 2 + i - j - 1, n + j // 2 + i // 2, (0, vj, vi))
    for y in range(0, h, 5):
        for x in range(0, w, 5):
            rgb = picture.get((x, y), (255, 255, 255))
            files["cube"].write("%d %d %d %d %d\n" % (x, y, *rgb))
    ox, oy = (left + right) // 2, (top + bottom) // 2
    k = h // 2
    for colour in SAMPLE_COLOURS:
        r, g, b = colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF
        d = r * k // 255
        files["handles"].write("%d %d %d %d %d %d %d\n" % (colour, ox, oy - d, ox - k * g // 255, oy + k * g // 510,
                                                           ox + k * b // 255, oy + k * b // 510))


def dialog(files):
    def on_half(value):
        scaled = value * 255 + 0.5
        return abs(scaled - round(scaled)) < 1e-9

    for r in range(0, 256, 51):
        for g in range(7, 256, 62):
            for b in range(13, 256, 81):
                h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
                if any(on_half(v) for v in (h, l, s)):
                    continue
                edit = [min(255, int(v * 255 + 0.5)) for v in (h, s, l)]
                files["dialog_hsl"].write("%d %d %d %d %d %d\n" % (r, g, b, *edit))
    for h in (0, 40, 128, 200, 255):
        for s in (0, 90, 255):
            for l in (0, 50, 128, 255):
                value = [min(1.0, (v + 0.5) / 255) for v in (h, l, s)]
                rgb, flag = bytes_of(colorsys.hls_to_rgb(*value))
                files["dialog_rgb"].write("%d %d %d %d %d %d %d\n" % (h, s, l, *rgb, flag))


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    names = ["hexagon", "panel1", "bar2", "panel2", "wheel", "markers", "clicks", "cube", "handles", "dialog_hsl", "dialog_rgb"]
    files = {name: open(os.path.join(output, name + ".txt"), "w") for name in names}
    hexagon(files["hexagon"])
    panels(files)
    cube(files)
    dialog(files)
    for handle in files.values():
        handle.close()


main()
