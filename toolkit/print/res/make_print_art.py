#!/usr/bin/env python3
"""Draws the print preview's bitmap and cursors and the resource script that names them.

Usage: make_print_art.py OUTPUT_DIR. Writes the preview tool bar 30548 (21 buttons of 16 x 16 on a light
grey key, with their tip strings), the magnify cursor 30283 and the zoom-limit cursor 30284 (32 x 32,
monochrome, kept as raw cursor images) and print_art.rc. Deterministic, so a rebuild writes the same bytes.
"""
import os
import struct
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from cursor_file import monochrome_cursor_dib  # noqa: E402
from pixel_rects import fill, frame  # noqa: E402
from resource_script import write_if_changed  # noqa: E402

GREY_KEY = (192, 192, 192)
SIZE = 16
INK = (32, 32, 96)
PAPER = (255, 255, 255)
EDGE = (90, 90, 90)
ACCENT = (0, 110, 200)
RED = (200, 30, 30)

TOOLBAR_ID = 30548
# Command, tip text, and the picture's kind.
BUTTONS = [
    (30549, "Previous Page", "prev"),
    (30551, "Next Page", "next"),
    (30553, "One Page", (1, 1)),
    (30554, "Two Pages (2x1)", (2, 1)),
    (30555, "Three Pages (3x1)", (3, 1)),
    (30556, "Four Pages (4x1)", (4, 1)),
    (30557, "Four Pages (2x2)", (2, 2)),
    (30558, "Six Pages (3x2)", (3, 2)),
    (30559, "Eight Pages (4x2)", (4, 2)),
    (30561, "Fit Page Width", "fitwidth"),
    (30562, "Fit Page Height", "fitheight"),
    (30563, "Fit Page Size", "fitsize"),
    (30564, "Magnify", "magnify"),
    (30566, "Zoom In", "zoomin"),
    (30567, "Zoom Out", "zoomout"),
    (30568, "Page Margins", "margins"),
    (30569, "Options", "options"),
    (30570, "Print", "print"),
    (30571, "Close", "close"),
    (30576, "Quick Print", "print"),
    (30577, "Print Preview", "preview"),
]
# Command strings without a button: the labels (tip and status text, like the buttons').
LABELS = [
    (30550, "Page Number"),
    (30552, "Page Mode:"),
    (30560, "View Mode:"),
    (30565, "Zoom:"),
    (30572, "Zoom Page"),
]
# The zoom slider's part tips: plain texts.
ZOOM_TIPS = [
    (30573, "Zoom In"),
    (30574, "Zoom Out"),
    (30575, "Zoom"),
]
MAGNIFY_CURSOR_ID = 30283
LIMIT_CURSOR_ID = 30284


def page(pixels, left, top, right, bottom):
    fill(pixels, left, top, right, bottom, PAPER)
    frame(pixels, left, top, right, bottom, EDGE)


def arrow(pixels, base, direction):
    # A filled triangle pointing left (-1) or right (1), centred.
    for step in range(5):
        x = base + direction * step
        fill(pixels, x, 7 - (4 - step), x, 7 + (4 - step), ACCENT)


def lens(pixels, left, sign):
    frame(pixels, left + 1, 1, left + 9, 9, INK)
    for step in range(4):
        fill(pixels, left + 9 + step, 9 + step, min(left + 10 + step, left + 15), 10 + step, INK)
    if sign:
        fill(pixels, left + 3, 5, left + 7, 5, RED)
        if sign == "+":
            fill(pixels, left + 5, 3, left + 5, 7, RED)


def draw_button(pixels, left, kind):
    if kind == "prev":
        arrow(pixels, left + 10, -1)
    elif kind == "next":
        arrow(pixels, left + 5, 1)
    elif isinstance(kind, tuple):
        columns, rows = kind
        width = (14 - (columns - 1)) // columns
        height = (14 - (rows - 1)) // rows
        for row in range(rows):
            for column in range(columns):
                x = left + 1 + column * (width + 1)
                y = 1 + row * (height + 1)
                page(pixels, x, y, x + width - 1, y + height - 1)
    elif kind == "fitwidth":
        page(pixels, left + 4, 2, left + 11, 13)
        fill(pixels, left + 1, 7, left + 14, 7, ACCENT)
    elif kind == "fitheight":
        page(pixels, left + 4, 2, left + 11, 13)
        fill(pixels, left + 7, 0, left + 7, 15, ACCENT)
    elif kind == "fitsize":
        page(pixels, left + 3, 1, left + 12, 14)
        frame(pixels, left + 1, 0, left + 14, 15, ACCENT)
    elif kind == "magnify":
        lens(pixels, left, None)
    elif kind == "zoomin":
        lens(pixels, left, "+")
    elif kind == "zoomout":
        lens(pixels, left, "-")
    elif kind == "margins":
        page(pixels, left + 2, 1, left + 13, 14)
        for x in range(left + 3, left + 13, 2):
            pixels[x, 4] = ACCENT
            pixels[x, 11] = ACCENT
        for y in range(2, 14, 2):
            pixels[left + 5, y] = ACCENT
            pixels[left + 10, y] = ACCENT
    elif kind == "options":
        fill(pixels, left + 2, 3, left + 13, 4, INK)
        fill(pixels, left + 2, 7, left + 13, 8, INK)
        fill(pixels, left + 2, 11, left + 13, 12, INK)
        fill(pixels, left + 9, 2, left + 10, 5, ACCENT)
        fill(pixels, left + 4, 6, left + 5, 9, ACCENT)
        fill(pixels, left + 7, 10, left + 8, 13, ACCENT)
    elif kind in ("print", "preview"):
        page(pixels, left + 4, 1, left + 11, 6)
        fill(pixels, left + 1, 6, left + 14, 11, EDGE)
        page(pixels, left + 4, 10, left + 11, 14)
        if kind == "preview":
            lens(pixels, left, None)
    elif kind == "close":
        for step in range(10):
            fill(pixels, left + 3 + step, 3 + step, left + 4 + step, 3 + step, RED)
            fill(pixels, left + 12 - step, 3 + step, left + 13 - step, 3 + step, RED)


def draw_toolbar():
    image = Image.new("RGB", (SIZE * len(BUTTONS), SIZE), GREY_KEY)
    pixels = image.load()
    for index, (_, _, kind) in enumerate(BUTTONS):
        draw_button(pixels, index * SIZE, kind)
    return image


def cursor_image(shape, hotspot):
    """A 32 x 32 monochrome cursor in the form of a cursor resource's image: hot spot, then the DIB.
    Shape rows hold '#' (black), 'o' (white) and '.' (transparent)."""
    def mark(x, y):
        row = shape[y] if y < len(shape) else ""
        return row[x] if x < len(row) else "."
    dib = monochrome_cursor_dib(lambda x, y: mark(x, y) != ".", lambda x, y: mark(x, y) == "o")
    return struct.pack("<HH", hotspot[0], hotspot[1]) + dib


def lens_shape(sign):
    rows = [["." for _ in range(32)] for _ in range(32)]
    for y in range(1, 12):
        for x in range(1, 12):
            distance = (x - 6) ** 2 + (y - 6) ** 2
            if distance <= 30:
                rows[y][x] = "#" if distance >= 18 else "o"
    for step in range(7):
        for width in range(3):
            rows[10 + step][10 + step + width] = "#"
    if sign in ("+", "x"):
        for x in range(4, 9):
            rows[6][x] = "#"
    if sign == "+":
        for y in range(4, 9):
            rows[y][6] = "#"
    if sign == "x":
        for step in range(5):
            rows[4 + step][4 + step] = "#"
            rows[8 - step][4 + step] = "#"
    return ["".join(row) for row in rows]


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    draw_toolbar().save(os.path.join(output, "preview_toolbar.bmp"))
    for name, shape in (("magnify", lens_shape("+")), ("zoom_limit", lens_shape("x"))):
        with open(os.path.join(output, name + ".bin"), "wb") as handle:
            handle.write(cursor_image(shape, (6, 6)))
    ids = ", ".join(str(command) for command, _, _ in BUTTONS)
    lines = ["// Written by make_print_art.py: the print preview's tool bar, tips and cursors.",
             "LANGUAGE 9, 1",
             "// Version 1, buttons 16 x 16.",
             "%d 241" % TOOLBAR_ID,
             "BEGIN",
             "    1, %d, %d, %d, %s" % (SIZE, SIZE, len(BUTTONS), ids),
             "END",
             '%d BITMAP "preview_toolbar.bmp"' % TOOLBAR_ID,
             "// The cursors are raw data: two libraries' cursor resources in one program crash this",
             "// toolchain's linker, so the host makes its cursors from these images itself.",
             '%d RCDATA "magnify.bin"' % MAGNIFY_CURSOR_ID,
             '%d RCDATA "zoom_limit.bin"' % LIMIT_CURSOR_ID,
             "STRINGTABLE",
             "BEGIN"]
    texts = {command: text for command, text, _ in BUTTONS}
    texts.update(dict(LABELS))
    for command in sorted(texts):
        lines.append('    %d "%s\\n%s"' % (command, texts[command], texts[command]))
    for command, text in ZOOM_TIPS:
        lines.append('    %d "%s"' % (command, text))
    lines.append("END")
    text = "\n".join(lines) + "\n"
    script = os.path.join(output, "print_art.rc")
    write_if_changed(script, text)


if __name__ == "__main__":
    main()
