#!/usr/bin/env python3
"""Draws the application's bitmaps and icons and the resource script that names them.

Usage: make_app_art.py OUTPUT_DIR. Writes the splash picture, the About picture, the caption logo, the
hidden toolbar's strip and the frame and link-state icons, and art.rc. The pictures are ours, in the
application's colours (green 166,198,58 and blue 0,138,201); text is Pillow's built-in bitmap font scaled up, so the output
is the same on every machine. Deterministic, so a rebuild writes the same bytes.
"""
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

GREEN = (166, 198, 58)
LIGHT_GREEN = (205, 245, 72)
BLUE = (0, 138, 201)
SKY = (73, 192, 246)
WHITE = (255, 255, 255)
GREY = (235, 235, 235)
DARK = (40, 52, 60)


def big_text(draw_target, text, origin, scale, colour):
    """Draws text in the built-in font, enlarged by an integer factor without smoothing."""
    font = ImageFont.load_default()
    left, top, right, bottom = font.getbbox(text)
    small = Image.new("L", (right + 1, bottom + 1), 0)
    ImageDraw.Draw(small).text((0, 0), text, font=font, fill=255)
    large = small.resize((small.width * scale, small.height * scale), Image.NEAREST)
    draw_target.paste(Image.new("RGB", large.size, colour), origin, large)


def vertical_gradient(size, top, bottom):
    width, height = size
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    for y in range(height):
        t = y / max(1, height - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        draw.line([(0, y), (width - 1, y)], fill=colour)
    return image


def meter_glyph(draw, box, colour):
    """A round-cornered meter body with a display and a gauge arc: the application's emblem."""
    x0, y0, x1, y1 = box
    draw.rounded_rectangle(box, radius=(x1 - x0) // 6, outline=colour, width=max(1, (x1 - x0) // 16),
                           fill=WHITE)
    inset = (x1 - x0) // 5
    draw.rectangle([x0 + inset, y0 + inset, x1 - inset, y0 + (y1 - y0) // 2], fill=BLUE)
    draw.arc([x0 + inset, y0 + (y1 - y0) // 2, x1 - inset, y1 + (y1 - y0) // 3], 200, 340, fill=colour,
             width=max(1, (x1 - x0) // 16))


def splash(path):
    image = vertical_gradient((463, 377), WHITE, GREY)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 462, 120], fill=GREEN)
    draw.rectangle([0, 121, 462, 126], fill=BLUE)
    big_text(image, "Zem8", (28, 24), 7, WHITE)
    big_text(image, "CO2 and gas meter software", (30, 140), 2, DARK)
    meter_glyph(draw, (40, 200, 150, 330), BLUE)
    # The progress texts go to 314,218 .. 408,287: a quiet panel behind them.
    draw.rounded_rectangle([306, 210, 416, 295], radius=6, fill=WHITE, outline=SKY)
    draw.rectangle([0, 362, 462, 376], fill=BLUE)
    image.save(path)


def about(path):
    image = vertical_gradient((320, 87), GREEN, LIGHT_GREEN).convert("RGBA")
    draw = ImageDraw.Draw(image)
    big_text(image, "Zem8", (12, 16), 5, WHITE)
    meter_glyph(draw, (250, 10, 300, 78), BLUE)
    image.save(path)


def caption_logo(path):
    image = Image.new("RGBA", (65, 13), GREEN + (255,))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, 64, 12], outline=BLUE)
    big_text(image, "Zem8", (18, 1), 1, WHITE)
    image.save(path)


def icon_image(size, background, mark):
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    scale = size / 16
    draw.ellipse([1 * scale, 1 * scale, 14 * scale, 14 * scale], fill=background + (255,),
                 outline=DARK + (255,))
    mark(draw, scale)
    return image


def dib_entry(image):
    """One icon image as a 32-bit DIB with its AND mask: every system reads this form."""
    size = image.width
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b, a = image.getpixel((x, y))
            pixels += bytes((b, g, r, a))
    row_bytes = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(row_bytes)
        for x in range(size):
            if image.getpixel((x, y))[3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(pixels) + bytes(mask)


def save_icon(path, background, mark):
    entries = [(size, dib_entry(icon_image(size, background, mark))) for size in (16, 32)]
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    body = b""
    for size, data in entries:
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset + len(body))
        body += data
    with open(path, "wb") as icon:
        icon.write(directory + body)


def mark_frame(draw, scale):
    draw.rectangle([4 * scale, 4 * scale, 11 * scale, 8 * scale], fill=BLUE + (255,))
    draw.line([4 * scale, 11 * scale, 11 * scale, 11 * scale], fill=WHITE + (255,), width=max(1, int(scale)))


def mark_tick(draw, scale):
    draw.line([(4 * scale, 8 * scale), (7 * scale, 11 * scale), (12 * scale, 4 * scale)],
              fill=WHITE + (255,), width=max(2, int(2 * scale)))


def mark_cross(draw, scale):
    width = max(2, int(2 * scale))
    draw.line([(5 * scale, 5 * scale), (10 * scale, 10 * scale)], fill=WHITE + (255,), width=width)
    draw.line([(10 * scale, 5 * scale), (5 * scale, 10 * scale)], fill=WHITE + (255,), width=width)


def mark_dots(draw, scale):
    for x in (4, 7, 10):
        draw.rectangle([x * scale, 7 * scale, (x + 1) * scale, 8 * scale], fill=WHITE + (255,))


def mark_bang(draw, scale):
    draw.rectangle([7 * scale, 3 * scale, 8 * scale, 9 * scale], fill=WHITE + (255,))
    draw.rectangle([7 * scale, 11 * scale, 8 * scale, 12 * scale], fill=WHITE + (255,))


MAGENTA = (255, 0, 255)


def mode_icon(letter):
    """A 16 x 16 magnifier on magenta (the transparent colour), with a letter in its glass or none."""
    def draw_icon(path):
        image = Image.new("RGB", (16, 16), MAGENTA)
        draw = ImageDraw.Draw(image)
        draw.ellipse([1, 1, 11, 11], fill=WHITE, outline=DARK, width=2)
        draw.line([(10, 10), (14, 14)], fill=DARK, width=3)
        if letter:
            big_text(image, letter, (4, 2), 1, BLUE)
        image.save(path)
    return draw_icon


TOOLBAR_GREY = (192, 192, 192)
RED = (200, 50, 40)


def tool_glyphs():
    """One drawer per toolbar entry, each given the draw object and the cell's left edge."""
    def import_file(d, x):
        d.rectangle([x + 1, 4, x + 14, 13], fill=(240, 200, 80), outline=DARK)
        d.line([(x + 8, 0), (x + 8, 8)], fill=BLUE, width=2)
        d.polygon([(x + 5, 6), (x + 11, 6), (x + 8, 9)], fill=BLUE)

    def export_file(d, x):
        d.rectangle([x + 2, 1, x + 13, 13], fill=BLUE, outline=DARK)
        d.rectangle([x + 4, 2, x + 11, 6], fill=WHITE)
        d.rectangle([x + 5, 9, x + 10, 13], fill=GREY)

    def exit_program(d, x):
        d.rectangle([x + 2, 1, x + 9, 13], fill=(150, 110, 70), outline=DARK)
        d.line([(x + 8, 7), (x + 14, 7)], fill=RED, width=2)
        d.polygon([(x + 12, 4), (x + 15, 7), (x + 12, 10)], fill=RED)

    def plug(d, x, colour):
        d.rectangle([x + 4, 4, x + 11, 10], fill=colour, outline=DARK)
        d.line([(x + 6, 1), (x + 6, 4)], fill=DARK)
        d.line([(x + 9, 1), (x + 9, 4)], fill=DARK)
        d.line([(x + 8, 10), (x + 8, 14)], fill=DARK, width=2)

    def connect_any(d, x):
        plug(d, x, GREEN)

    def connect_special(d, x):
        plug(d, x, GREEN)
        for dot in (1, 4):
            d.rectangle([x + 12, 12 - dot, x + 13, 13 - dot], fill=BLUE)

    def disconnect(d, x):
        plug(d, x, (150, 150, 150))
        d.line([(x + 2, 2), (x + 13, 13)], fill=RED, width=2)
        d.line([(x + 13, 2), (x + 2, 13)], fill=RED, width=2)

    def settings(d, x):
        for row, knob in ((3, 4), (7, 10), (11, 6)):
            d.line([(x + 1, row), (x + 14, row)], fill=DARK)
            d.rectangle([x + knob, row - 2, x + knob + 2, row + 2], fill=BLUE, outline=DARK)

    def updates(d, x):
        d.arc([x + 2, 1, x + 13, 12], 30, 300, fill=BLUE, width=2)
        d.polygon([(x + 10, 0), (x + 14, 3), (x + 10, 6)], fill=BLUE)

    def about(d, x):
        d.ellipse([x + 1, 0, x + 14, 13], fill=BLUE, outline=DARK)
        d.rectangle([x + 7, 3, x + 8, 4], fill=WHITE)
        d.rectangle([x + 7, 6, x + 8, 10], fill=WHITE)

    def help_contents(d, x):
        d.ellipse([x + 1, 0, x + 14, 13], fill=GREEN, outline=DARK)
        d.arc([x + 5, 2, x + 10, 7], 180, 90, fill=WHITE, width=2)
        d.rectangle([x + 7, 7, x + 8, 8], fill=WHITE)
        d.rectangle([x + 7, 10, x + 8, 11], fill=WHITE)

    return [import_file, export_file, exit_program, connect_any, connect_special, disconnect, settings,
            updates, about, help_contents]


def toolbar(path):
    """The hidden toolbar's strip: one 16 x 15 image per command on light grey, in toolbar order."""
    glyphs = tool_glyphs()
    image = Image.new("RGB", (16 * len(glyphs), 15), TOOLBAR_GREY)
    draw = ImageDraw.Draw(image)
    for index, glyph in enumerate(glyphs):
        glyph(draw, 16 * index)
    image.save(path)


# id: (file, drawer)
BITMAPS = {130: ("toolbar.bmp", toolbar), 150: ("splash.bmp", splash), 153: ("about.bmp", about), 3046: ("caption_logo.bmp", caption_logo),
           3050: ("mode_zoom.bmp", mode_icon("")), 3051: ("mode_hour.bmp", mode_icon("H")),
           3052: ("mode_minute.bmp", mode_icon("M"))}
ICONS = {
    130: ("frame.ico", GREEN, mark_frame),
    3037: ("link_disconnected.ico", (150, 150, 150), mark_cross),
    3038: ("link_com_error.ico", (220, 60, 40), mark_bang),
    3039: ("link_connecting.ico", (240, 190, 40), mark_dots),
    3040: ("link_ok.ico", GREEN, mark_tick),
    3047: ("link_busy.ico", BLUE, mark_tick),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_app_art.py OUTPUT_DIR")
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    lines = ["// Drawn by make_app_art.py; do not edit.\n"]
    for resource_id, (name, draw) in sorted(BITMAPS.items()):
        draw(os.path.join(output, name))
        lines.append('%d BITMAP "%s"\n' % (resource_id, name))
    for resource_id, (name, colour, mark) in sorted(ICONS.items()):
        save_icon(os.path.join(output, name), colour, mark)
        lines.append('%d ICON "%s"\n' % (resource_id, name))
    with open(os.path.join(output, "art.rc"), "w", newline="\n") as script:
        script.writelines(lines)


if __name__ == "__main__":
    main()
