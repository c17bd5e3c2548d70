#!/usr/bin/env python3
"""Writes the colour cell's hue-saturation-lightness references from colorsys into a directory.

Usage: make_colour_references.py OUTPUT_DIR
hls_text.txt: "r g b hue saturation lightness", each HLS component x 255 + 0.5 truncated, at most 255
(colours with a component on a half left out).
hls_read.txt: "hue saturation lightness r g b", the colour of components (x + 0.5) / 255 (at most 1),
each channel x 255 rounded."""
import colorsys
import os
import sys

OUT = sys.argv[1]


def on_half(value):
    """Whether x 255 lands on a half, where the last bit of either computation decides."""
    scaled = value * 255 + 0.5
    return abs(scaled - round(scaled)) < 1e-9


def component_text(value):
    return min(255, int(value * 255 + 0.5))


def component_value(value):
    return min(1.0, (value + 0.5) / 255)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "hls_text.txt"), "w") as out:
        for r in range(0, 256, 37):
            for g in range(5, 256, 41):
                for b in range(11, 256, 53):
                    h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
                    if any(on_half(value) for value in (h, l, s)):
                        continue
                    out.write("%d %d %d %d %d %d\n" % (r, g, b, component_text(h), component_text(s),
                                                       component_text(l)))
    with open(os.path.join(OUT, "hls_read.txt"), "w") as out:
        for h in range(0, 256, 23):
            for s in (0, 64, 200, 255):
                for l in (10, 128, 240):
                    r, g, b = colorsys.hls_to_rgb(component_value(h), component_value(l), component_value(s))
                    out.write("%d %d %d %d %d %d\n" % (h, s, l, round(r * 255), round(g * 255), round(b * 255)))


main()
