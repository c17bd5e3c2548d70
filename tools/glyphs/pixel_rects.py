"""Filled and outlined rectangles on a Pillow pixel map, inclusive of both corners, as the drawn-resource
scripts lay out their small pictures."""


def fill(pixels, left, top, right, bottom, color):
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            pixels[x, y] = color


def frame(pixels, left, top, right, bottom, color):
    fill(pixels, left, top, right, top, color)
    fill(pixels, left, bottom, right, bottom, color)
    fill(pixels, left, top, left, bottom, color)
    fill(pixels, right, top, right, bottom, color)
