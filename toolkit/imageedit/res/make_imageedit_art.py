#!/usr/bin/env python3
"""Draws the image editor's and the icon editor's pictures and the resource script that names them.

Usage: make_imageedit_art.py OUTPUT_DIR. Writes imageedit_art.rc with
- the tool cursors 30176 to 30186 (32 x 32, two colours): a thin cross whose centre is the hot spot,
  with a small picture of the tool beside it; the pencil, picker and fill cursors are the tool itself,
  with the hot spot at its tip; and 30290, the remove cursor (an arrow with a cross);
- tool bar 30063 (the 24 commands of the icon editor's tools bar) and tool bar 30062 (the 57 pen and
  size choices of its drop-down menus), 16 x 16 images on a silver key;
- the dialog's icon 30058 and the info labels' icons 30172 (size) and 30173 (pointer position).
Icons name their images by ids of their own (icon_resources.py); cursors are raw cursor images
(toolkit/core/resources/VzRawCursor.h). Deterministic, so a rebuild
writes the same bytes.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "glyphs"))
from cursor_file import write_cursor  # noqa: E402
from icon_resources import icon_resources, raw_cursor_image  # noqa: E402

SIZE = 16
SILVER = (192, 192, 192)
INK = (0, 0, 0)
DARK = (64, 64, 64)
BLUE = (0, 70, 190)
RED = (200, 30, 30)
YELLOW = (250, 210, 40)
WHITE = (255, 255, 255)
GREEN = (30, 150, 60)
WOOD = (190, 130, 60)

# ---- Tool bar pictures ----


def shape_glyph(draw, kind, outline, fill, width=1):
    box = (2, 3, 13, 12)
    if kind == "rect":
        draw.rectangle(box, outline=outline, fill=fill, width=width)
    elif kind == "round":
        draw.rounded_rectangle(box, radius=3, outline=outline, fill=fill, width=width)
    else:
        draw.ellipse(box, outline=outline, fill=fill, width=width)


def pen_glyph(draw, shape, size, line):
    """A pen shape: 0 circle, 1 square, 2 left diagonal, 3 right diagonal, in size 0 to 2."""
    extent = 2 + 2 * size
    if line:
        draw.line((2, 13, 13, 2), fill=DARK)
    cx, cy = (8, 8) if not line else (4, 11)
    half = extent // 2
    if shape == 0:
        draw.ellipse((cx - half, cy - half, cx + half, cy + half), fill=INK)
    elif shape == 1:
        draw.rectangle((cx - half, cy - half, cx + half - 1, cy + half - 1), fill=INK)
    elif shape == 2:
        draw.line((cx - half, cy + half, cx + half, cy - half), fill=INK, width=1 + size // 2)
    else:
        draw.line((cx - half, cy - half, cx + half, cy + half), fill=INK, width=1 + size // 2)


def tool_picture(command):
    image = Image.new("RGB", (SIZE, SIZE), SILVER)
    draw = ImageDraw.Draw(image)
    shapes = {30074: ("rect", INK, None), 30075: ("rect", INK, BLUE), 30076: ("rect", None, BLUE),
              30077: ("round", INK, None), 30078: ("round", INK, BLUE), 30079: ("round", None, BLUE),
              30080: ("ellipse", INK, None), 30081: ("ellipse", INK, BLUE), 30082: ("ellipse", None, BLUE)}
    if command in shapes:
        kind, outline, fill = shapes[command]
        shape_glyph(draw, kind, outline, fill)
    elif command == 30156:  # clear: an eraser
        draw.polygon([(2, 10), (8, 4), (13, 9), (7, 15)], fill=WHITE, outline=INK)
        draw.polygon([(2, 10), (5, 7), (10, 12), (7, 15)], fill=RED, outline=INK)
    elif command == 30066:  # selection: a dotted frame
        for x in range(2, 14, 2):
            draw.point([(x, 2), (x, 13)], fill=INK)
        for y in range(2, 14, 2):
            draw.point([(2, y), (13, y)], fill=INK)
    elif command == 30069:  # zoom: a magnifier
        draw.ellipse((2, 1, 10, 9), outline=INK, fill=WHITE)
        draw.line((9, 9, 14, 14), fill=INK, width=2)
    elif command == 30067:  # colour picker: a pipette
        draw.line((3, 12, 10, 5), fill=INK, width=2)
        draw.ellipse((9, 1, 14, 6), fill=DARK)
        draw.point((2, 13), fill=BLUE)
    elif command == 30068:  # fill: a tilted bucket with paint
        draw.polygon([(3, 7), (8, 2), (13, 7), (8, 12)], fill=WHITE, outline=INK)
        draw.polygon([(13, 7), (14, 12), (15, 13), (15, 9)], fill=BLUE)
    elif command == 30072:  # airbrush: a can with a spray of dots
        draw.rectangle((8, 6, 13, 14), fill=DARK)
        draw.rectangle((9, 4, 12, 5), fill=INK)
        for x, y in [(2, 2), (4, 4), (2, 5), (5, 1), (6, 3), (3, 7)]:
            draw.point((x, y), fill=BLUE)
    elif command == 30070:  # pencil
        draw.polygon([(2, 13), (3, 10), (11, 2), (14, 5), (6, 13)], fill=YELLOW, outline=INK)
        draw.point((2, 13), fill=INK)
    elif command == 30071:  # brush
        draw.line((7, 8, 13, 2), fill=WOOD, width=2)
        draw.polygon([(2, 14), (3, 10), (6, 8), (8, 10), (6, 13)], fill=INK)
    elif command == 30073:  # line
        draw.line((2, 13, 13, 2), fill=INK, width=1)
    elif command in (30167, 30168):  # undo, redo: a bent arrow
        image = Image.new("RGB", (SIZE, SIZE), SILVER)
        draw = ImageDraw.Draw(image)
        draw.arc((3, 4, 13, 14), 180, 360, fill=BLUE, width=2)
        draw.polygon([(1, 8), (7, 8), (4, 12)], fill=BLUE)
        if command == 30168:
            image = image.transpose(Image.FLIP_LEFT_RIGHT)
    elif command == 30065:  # grid
        for v in (2, 6, 10, 14):
            draw.line((v, 2, v, 14), fill=DARK)
            draw.line((2, v, 14, v), fill=DARK)
    elif command == 30169:  # copy: two sheets
        draw.rectangle((1, 1, 9, 11), fill=WHITE, outline=INK)
        draw.rectangle((6, 4, 14, 14), fill=WHITE, outline=INK)
    elif command == 30170:  # cut: scissors
        draw.line((4, 1, 10, 10), fill=INK)
        draw.line((11, 1, 5, 10), fill=INK)
        draw.ellipse((1, 9, 6, 14), outline=INK)
        draw.ellipse((9, 9, 14, 14), outline=INK)
    elif command == 30171:  # paste: a clipboard with a sheet
        draw.rectangle((1, 2, 11, 14), fill=WOOD, outline=INK)
        draw.rectangle((4, 1, 8, 3), fill=DARK)
        draw.rectangle((7, 6, 14, 15), fill=WHITE, outline=INK)
    return image


TOOLS_BAR = [30156, 30066, 30069, 0, 30067, 0, 30068, 30072, 0, 30070, 30071, 30073, 0] + \
    list(range(30074, 30083)) + [0, 30167, 30168, 0, 30065, 0, 30169, 30170, 30171]


def option_picture(command):
    image = Image.new("RGB", (SIZE, SIZE), SILVER)
    draw = ImageDraw.Draw(image)
    if 30099 <= command <= 30110:
        index = command - 30099
        pen_glyph(draw, index // 3, index % 3, False)
    elif 30111 <= command <= 30113:
        radius = (3, 5, 7)[command - 30111]
        for step in range(0, 360, 40):
            for scale in (0.4, 0.8):
                x = 8 + int(math.cos(math.radians(step + 20 * scale)) * radius * scale)
                y = 8 + int(math.sin(math.radians(step + 20 * scale)) * radius * scale)
                draw.point((x, y), fill=INK)
    elif 30114 <= command <= 30125:
        index = command - 30114
        pen_glyph(draw, index // 3, index % 3, True)
    else:
        groups = [(30126, "rect", False), (30131, "rect", True), (30136, "round", False),
                  (30141, "ellipse", False), (30146, "round", True), (30151, "ellipse", True)]
        for first, kind, filled in groups:
            if first <= command < first + 5:
                shape_glyph(draw, kind, INK, BLUE if filled else None, command - first + 1)
    return image


# The pen and size commands in numeric order, a separator between the menus' groups.
OPTION_GROUPS = [range(30099, 30111), range(30111, 30114), range(30114, 30126), range(30126, 30131),
                 range(30131, 30136), range(30136, 30141), range(30141, 30146), range(30146, 30151),
                 range(30151, 30156)]


def tool_bar(name, commands, picture, output):
    buttons = [command for command in commands if command]
    strip = Image.new("RGB", (SIZE * len(buttons), SIZE), SILVER)
    for index, command in enumerate(buttons):
        strip.paste(picture(command), (SIZE * index, 0))
    path = os.path.join(output, name + ".bmp")
    strip.save(path)
    return buttons, path


def toolbar_lines(bar_id, commands, bitmap):
    ids = ", ".join(str(command) for command in commands)
    return ["%d 241" % bar_id, "BEGIN", "    1, %d, %d, %d, %s" % (SIZE, SIZE, len(commands), ids), "END",
            '%d BITMAP "%s"' % (bar_id, os.path.basename(bitmap))]


# ---- Cursors ----


def cross(draw, x, y, arm=7):
    draw.line((x - arm, y, x - 2, y), fill=1)
    draw.line((x + 2, y, x + arm, y), fill=1)
    draw.line((x, y - arm, x, y - 2), fill=1)
    draw.line((x, y + 2, x, y + arm), fill=1)


def cross_cursor(extra):
    shape = Image.new("1", (32, 32), 0)
    draw = ImageDraw.Draw(shape)
    cross(draw, 8, 8)
    if extra:
        extra(draw)
    return shape, (8, 8)


def tool_cursors():
    def pencil():
        shape = Image.new("1", (32, 32), 0)
        draw = ImageDraw.Draw(shape)
        draw.polygon([(1, 30), (3, 24), (22, 5), (27, 10), (8, 29)], outline=1)
        draw.line((3, 24, 8, 29), fill=1)
        return shape, (1, 30)

    def picker():
        shape = Image.new("1", (32, 32), 0)
        draw = ImageDraw.Draw(shape)
        draw.line((1, 30, 16, 15), fill=1, width=2)
        draw.ellipse((17, 4, 27, 14), fill=1)
        return shape, (1, 30)

    def fill():
        shape = Image.new("1", (32, 32), 0)
        draw = ImageDraw.Draw(shape)
        draw.polygon([(4, 14), (14, 4), (24, 14), (14, 24)], outline=1)
        draw.line((24, 14, 27, 24), fill=1, width=2)
        return shape, (27, 25)

    def zoom():
        shape = Image.new("1", (32, 32), 0)
        draw = ImageDraw.Draw(shape)
        draw.ellipse((1, 1, 17, 17), outline=1)
        draw.line((15, 15, 24, 24), fill=1, width=3)
        return shape, (9, 9)

    def remove():
        shape = Image.new("1", (32, 32), 0)
        draw = ImageDraw.Draw(shape)
        draw.polygon([(1, 1), (1, 17), (5, 13), (8, 20), (10, 19), (7, 12), (12, 12)], fill=1)
        draw.line((16, 18, 24, 26), fill=1, width=2)
        draw.line((24, 18, 16, 26), fill=1, width=2)
        return shape, (1, 1)

    glyphs = {
        30176: lambda d: d.rectangle((16, 16, 26, 24), outline=1),
        30177: lambda d: d.ellipse((16, 16, 27, 25), outline=1),
        30178: None,
        30179: lambda d: d.line((16, 26, 27, 15), fill=1),
        30180: None,
        30181: None,
        30182: None,
        30183: lambda d: [d.rectangle((22, 18, 27, 27), fill=1)] + [d.point(p, fill=1) for p in
                                                                        [(16, 16), (18, 18), (16, 20), (19, 15)]],
        30184: lambda d: d.rounded_rectangle((16, 16, 27, 25), radius=3, outline=1),
        30185: lambda d: [d.line((20, 22, 27, 15), fill=1, width=2), d.ellipse((15, 21, 20, 26), fill=1)],
        30186: None,
    }
    special = {30178: fill, 30180: pencil, 30181: picker, 30182: zoom}
    cursors = {}
    for cursor_id, glyph in glyphs.items():
        cursors[cursor_id] = special[cursor_id]() if cursor_id in special else cross_cursor(glyph)
    cursors[30290] = remove()
    return cursors


# ---- Icons ----


def dialog_icon(size):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    cell = size // 8
    colours = [BLUE, YELLOW, RED, GREEN]
    for row in range(6):
        for column in range(6):
            colour = colours[(row // 2 + column // 2) % 4] if (row + column) % 3 else WHITE
            x, y = cell + column * cell, cell + row * cell
            draw.rectangle((x, y, x + cell - 1, y + cell - 1), fill=colour + (255,))
    draw.rectangle((cell - 1, cell - 1, 7 * cell, 7 * cell), outline=INK + (255,))
    pencil = [(size - 2, size // 3), (size // 2, size - 3), (size // 2 - 2, size - 1), (size // 2, size - 5)]
    draw.line((size - 2, size // 3, size // 2, size - 3), fill=INK + (255,), width=max(2, size // 10))
    draw.point(pencil[2], fill=INK + (255,))
    return image


def label_icon(kind):
    image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    if kind == "size":
        draw.rectangle((2, 4, 13, 11), outline=DARK + (255,))
        draw.line((0, 14, 15, 14), fill=BLUE + (255,))
        draw.line((0, 13, 0, 15), fill=BLUE + (255,))
        draw.line((15, 13, 15, 15), fill=BLUE + (255,))
    else:
        draw.polygon([(3, 1), (3, 13), (6, 10), (8, 15), (10, 14), (8, 9), (12, 9)], fill=WHITE + (255,),
                     outline=INK + (255,))
    return image


def write_icon(output, name, images, icon_id):
    path = os.path.join(output, name + ".ico")
    images[-1].save(path, format="ICO", sizes=[image.size for image in images], append_images=images[:-1])
    return icon_resources(path, icon_id, icon_id)


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    lines = ["// Written by make_imageedit_art.py: the image and icon editors' tool bars, cursors and icons.",
             "LANGUAGE 9, 1"]
    tools, tools_bitmap = tool_bar("tools", TOOLS_BAR, tool_picture, output)
    lines += toolbar_lines(30063, TOOLS_BAR, tools_bitmap)
    options = []
    for group in OPTION_GROUPS:
        options += list(group) + [0]
    options.pop()
    _, options_bitmap = tool_bar("options", options, option_picture, output)
    lines += toolbar_lines(30062, options, options_bitmap)
    script = "\n".join(lines) + "\n"
    for cursor_id, (shape, hot_spot) in sorted(tool_cursors().items()):
        path = os.path.join(output, "cursor_%d.cur" % cursor_id)
        write_cursor(path, shape, hot_spot)
        raw = os.path.join(output, "cursor_%d.bin" % cursor_id)
        with open(raw, "wb") as handle:
            handle.write(raw_cursor_image(path))
        script += '%d RCDATA "%s"\n' % (cursor_id, os.path.basename(raw))
    script += write_icon(output, "icon_editor", [dialog_icon(16), dialog_icon(32)], 30058)
    script += write_icon(output, "label_size", [label_icon("size")], 30172)
    script += write_icon(output, "label_position", [label_icon("position")], 30173)
    target = os.path.join(output, "imageedit_art.rc")
    if not os.path.exists(target) or open(target).read() != script:
        with open(target, "w") as handle:
            handle.write(script)


main()
