#!/usr/bin/env python3
"""Compares the page the session's print queue wrote as a PDF with the preview's picture of it.

Usage: compare_printed_page.py PREVIEW_PNG TITLE. Waits for the PDF named after the title in the
folder the session's queue writes into (ZEM8_PRINT_OUTPUT; without it the session has no queue and
the test is skipped with code 77), renders its first page with pdftoppm at the preview picture's size and compares where the ink
lies. The two are drawn by different engines (GDI for the preview, the printer driver and poppler for
the PDF), so glyphs differ pixel by pixel; the layout must not. Tolerance: the ink's bounding boxes
agree within 2 % of the page's width and height on every edge, and at least 95 % of the 8 x 8 pixel
blocks agree on whether they carry ink. A blank page, a page cut elsewhere, or content moved by the
margins fails.
"""
import glob
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

EDGE_TOLERANCE = 0.02
BLOCK_AGREEMENT = 0.95
BLOCK = 8
INK = 200
WAIT_SECONDS = 60
SKIPPED = 77


def find_pdf(folder, title):
    pattern = os.path.join(folder, title.replace(" ", "_") + "*.pdf")
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = sorted(glob.glob(pattern), key=os.path.getmtime)
        # The queue writes the file in place: a size that holds still is a finished file.
        if found and os.path.getsize(found[-1]) > 0:
            size = os.path.getsize(found[-1])
            time.sleep(0.5)
            if os.path.getsize(found[-1]) == size:
                return found[-1]
        time.sleep(0.5)
    return None


def ink_mask(image):
    gray = image.convert("L")
    return [[gray.getpixel((x, y)) < INK for x in range(gray.width)] for y in range(gray.height)]


def bounding_box(mask):
    rows = [y for y, row in enumerate(mask) if any(row)]
    columns = [x for x in range(len(mask[0])) if any(row[x] for row in mask)]
    if not rows or not columns:
        return None
    return columns[0], rows[0], columns[-1], rows[-1]


def blocks(mask):
    height, width = len(mask), len(mask[0])
    return [[any(mask[y][x] for y in range(by, min(by + BLOCK, height)) for x in range(bx, min(bx + BLOCK, width)))
             for bx in range(0, width, BLOCK)] for by in range(0, height, BLOCK)]


def main():
    preview_path, title = sys.argv[1:3]
    folder = os.environ.get("ZEM8_PRINT_OUTPUT")
    if not folder:
        print("the session has no print queue")
        return SKIPPED
    preview = Image.open(preview_path).convert("RGB")
    pdf = find_pdf(folder, title)
    if not pdf:
        print("no PDF named after %r appeared in %s" % (title, folder))
        return 1
    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "page")
        subprocess.run(["pdftoppm", "-png", "-f", "1", "-l", "1", "-scale-to-x", str(preview.width),
                        "-scale-to-y", str(preview.height), pdf, prefix], check=True)
        printed = Image.open(glob.glob(prefix + "*.png")[0]).convert("RGB")
    preview_mask, printed_mask = ink_mask(preview), ink_mask(printed)
    preview_box, printed_box = bounding_box(preview_mask), bounding_box(printed_mask)
    print("ink boxes: preview %s, printed %s" % (preview_box, printed_box))
    if not preview_box or not printed_box:
        print("a page without ink")
        return 1
    limits = [preview.width, preview.height] * 2
    for edge, (a, b, limit) in enumerate(zip(preview_box, printed_box, limits)):
        if abs(a - b) > EDGE_TOLERANCE * limit:
            print("edge %d differs by %d pixels (allowed %.1f)" % (edge, abs(a - b), EDGE_TOLERANCE * limit))
            return 1
    preview_blocks, printed_blocks = blocks(preview_mask), blocks(printed_mask)
    cells = [(a, b) for row_a, row_b in zip(preview_blocks, printed_blocks) for a, b in zip(row_a, row_b)]
    inked = [(a, b) for a, b in cells if a or b]
    agreement = sum(1 for a, b in inked if a == b) / len(inked)
    print("blocks with ink agreeing: %.3f (at least %.2f)" % (agreement, BLOCK_AGREEMENT))
    return 0 if agreement >= BLOCK_AGREEMENT else 1


if __name__ == "__main__":
    sys.exit(main())
