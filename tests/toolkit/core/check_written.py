#!/usr/bin/env python3
"""Reads the BMP files the image core's tests wrote with Pillow and compares them with the pixel
dumps the tests wrote beside them (same format as make_references.py: "width height alpha" line,
then RGBA bytes top-down). Alpha is compared only where both sides carry it.

Usage: check_written.py REFERENCE_DIR"""
import os
import sys

from PIL import Image

EXPECTED = ["ours_1bit", "ours_4bit", "ours_8bit", "ours_8bit_rle8", "ours_8bit_long_runs", "ours_16bit_565",
            "ours_16bit_555", "ours_24bit", "ours_32bit"]


def check(folder, name):
    with open(os.path.join(folder, name + ".rgba"), "rb") as dump:
        width, height, alpha = (int(v) for v in dump.readline().split())
        expected = dump.read()
    image = Image.open(os.path.join(folder, name + ".bmp"))
    image.load()
    compare_alpha = alpha and image.mode == "RGBA"
    actual = image.convert("RGBA").tobytes()
    if image.size != (width, height):
        return "%s: size %s, expected %dx%d" % (name, image.size, width, height)
    for i in range(0, len(expected), 4):
        if actual[i:i + 3] != expected[i:i + 3] or (compare_alpha and actual[i + 3] != expected[i + 3]):
            x, y = (i // 4) % width, (i // 4) // width
            return "%s: pixel (%d, %d) is %s, expected %s" % (name, x, y, tuple(actual[i:i + 4]),
                                                              tuple(expected[i:i + 4]))
    return None


def main():
    folder = os.path.join(sys.argv[1], "written")
    failures = []
    for name in EXPECTED:
        if not os.path.exists(os.path.join(folder, name + ".bmp")):
            failures.append("%s: not written" % name)
            continue
        failure = check(folder, name)
        if failure:
            failures.append(failure)
    for failure in failures:
        print(failure)
    print("%d of %d written BMP files read back by Pillow as expected" % (len(EXPECTED) - len(failures), len(EXPECTED)))
    return 1 if failures else 0


sys.exit(main())
