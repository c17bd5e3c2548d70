#!/usr/bin/env python3
"""Draws the colour dialog's icon 30001 and the resource script that names it.

Usage: make_color_icon.py OUTPUT_DIR. Writes color_icon.ico (16 x 16 and 32 x 32, straight alpha), its
group and images as resources with ids of their own (icon_resources.py), and color_icon.rc. The picture
is a hue wheel whose saturation falls toward a white centre, in a dark ring: the colour control's wheel
model in small. Each size is drawn four times larger and scaled down, so its edge is smooth.
Deterministic, so a rebuild writes the same bytes.
"""
import colorsys
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from icon_resources import icon_resources  # noqa: E402
from resource_script import write_if_changed  # noqa: E402

ICON_ID = 30001
SIZES = (16, 32)
SCALE = 4
RING = (48, 48, 48)


def draw(size):
    big = size * SCALE
    image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    pixels = image.load()
    centre = (big - 1) / 2
    outer = big / 2 - 0.5
    ring = max(SCALE, big / 16)
    for y in range(big):
        for x in range(big):
            dx, dy = x - centre, y - centre
            distance = math.hypot(dx, dy)
            if distance > outer:
                continue
            if distance > outer - ring:
                pixels[x, y] = RING + (255,)
                continue
            hue = (math.atan2(-dy, dx) / (2 * math.pi)) % 1.0
            saturation = min(1.0, distance / (outer - ring))
            r, g, b = colorsys.hls_to_rgb(hue, 1.0 - 0.5 * saturation, 1.0)
            pixels[x, y] = (round(r * 255), round(g * 255), round(b * 255), 255)
    return image.resize((size, size), Image.LANCZOS)


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    images = [draw(size) for size in SIZES]
    icon = os.path.join(output, "color_icon.ico")
    images[-1].save(icon, format="ICO", sizes=[(size, size) for size in SIZES], append_images=images[:-1])
    script = os.path.join(output, "color_icon.rc")
    # The program's own icons number their images from 1: these take ids from the toolkit's range.
    text = icon_resources(icon, ICON_ID, ICON_ID)
    write_if_changed(script, text)


main()
