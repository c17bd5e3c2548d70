#!/usr/bin/env python3
"""Writes the image core's reference data into a directory: BMP files made by Pillow, ImageMagick
and by hand (each depth, RLE4, RLE8, bit fields, top-down, V5 and core headers) with Pillow's
decoding of each as a pixel dump, icon files made by hand (32-bit with alpha, 32-bit with a mask
only, 8-bit), RGB/HLS tables from colorsys, and ImageMagick resizes of one source image with each
filter that has a counterpart in ours.

Usage: make_references.py OUTPUT_DIR
Pixel dumps (*.rgba): a text line "width height alpha_is_meaningful", then RGBA bytes top-down."""
import colorsys
import math
import os
import struct
import subprocess
import sys

from PIL import Image

OUT = sys.argv[1]
BMP = os.path.join(OUT, "bmp")
RESAMPLE = os.path.join(OUT, "resample")
ICONS = os.path.join(OUT, "icons")


def pattern(width, height):
    """Many colours, a few flat runs (so RLE has runs to find) and no symmetry."""
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            if 5 <= x < 14 and y % 4 == 1:
                pixels[x, y] = (200, 30, 90)
            else:
                pixels[x, y] = ((x * 7 + y) % 256, (y * 11 + x * 3) % 256, (x * y * 5 + 17) % 256)
    return image


def dump(path):
    image = Image.open(path)
    image.load()
    has_alpha = image.mode in ("RGBA", "LA", "PA")
    rgba = image.convert("RGBA")
    with open(path[:-4] + ".rgba", "wb") as out:
        out.write(b"%d %d %d\n" % (rgba.width, rgba.height, 1 if has_alpha else 0))
        out.write(rgba.tobytes())


def magick(*args):
    subprocess.run(["convert", *args], check=True)


def bmp_file(info_header, palette, pixel_data, extra=b""):
    """A BMP file: file header, the given info header, masks or palette bytes, pixels."""
    offset = 14 + len(info_header) + len(extra) + len(palette)
    size = offset + len(pixel_data)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + info_header + extra + palette + pixel_data


def info40(width, height, bits, compression=0, image_size=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 2835, 2835, colours, 0)


def rows(width, height, bits, index_of):
    """Bottom-up packed rows of palette indices or BGR bytes, padded to 4 bytes."""
    stride = ((width * bits + 31) // 32) * 4
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            value = index_of(x, y)
            if bits == 4:
                row[x // 2] |= value << (4 if x % 2 == 0 else 0)
            elif bits == 16:
                row[2 * x:2 * x + 2] = struct.pack("<H", value)
            elif bits == 24:
                row[3 * x:3 * x + 3] = bytes(value)
        data += row
    return data


def grey_palette(count):
    return b"".join(bytes((i * 255 // (count - 1),) * 3 + (0,)) for i in range(count))


def write_hand_made():
    w, h = 13, 7
    colour = lambda x, y: (((x * 9) % 16), ((y * 3 + x) % 16))
    # 4-bit uncompressed with a 16-entry palette.
    pal16 = b"".join(bytes(((i * 16) % 256, (255 - i * 13) % 256, (i * 40) % 256, 0)) for i in range(16))
    data = rows(w, h, 4, lambda x, y: (x + 3 * y) % 16)
    open(os.path.join(BMP, "hand_4bit.bmp"), "wb").write(bmp_file(info40(w, h, 4, colours=16), pal16, data))

    # RLE4: encoded and absolute runs starting at odd pixels, rows ended early. (No deltas, empty
    # rows or odd absolute runs here: Pillow 9 misreads them; the unit tests cover them.)
    rle = bytearray()
    rle += bytes((3, 0x12, 4, 0x34, 0, 4, 0x56, 0x78))   # 3 px 1,2,1; 4 px 3,4,3,4; absolute 5,6,7,8
    rle += bytes((0, 0))                                  # end of line: row 0 done at 10 px
    rle += bytes((1, 0xF0, 3, 0x00, 5, 0xAB))             # 1 px 15; 3 px 0; 5 px a,b,a,b,a
    rle += bytes((0, 0))
    rle += bytes((2, 0x77, 0, 0))                         # 2 px 7
    rle += bytes((0, 6, 0x98, 0x76, 0x54, 0))             # absolute 9,8,7,6,5,4 (3 bytes + pad)
    rle += bytes((0, 0, 0, 1))                            # end of line, end of image
    open(os.path.join(BMP, "hand_rle4.bmp"), "wb").write(
        bmp_file(info40(11, 4, 4, compression=2, image_size=len(rle), colours=16), pal16, bytes(rle)))

    # Top-down 24-bit and 8-bit rows.
    src = pattern(w, h)
    px = src.load()
    topdown24 = rows(w, h, 24, lambda x, y: px[x, h - 1 - y][::-1])
    open(os.path.join(BMP, "hand_topdown_24.bmp"), "wb").write(bmp_file(info40(w, -h, 24), b"", topdown24))
    stride8 = (w + 3) // 4 * 4
    topdown8 = b"".join(bytes((x * 17 + y * 5) % 256 for x in range(w)) + bytes(stride8 - w) for y in range(h))
    open(os.path.join(BMP, "hand_topdown_8.bmp"), "wb").write(
        bmp_file(info40(w, -h, 8, colours=256), grey_palette(256), topdown8))

    # 16-bit: 5-5-5 without bit fields, and 5-6-5 bit fields after a 40-byte header.
    c555 = lambda x, y: ((px[x, y][0] >> 3) << 10) | ((px[x, y][1] >> 3) << 5) | (px[x, y][2] >> 3)
    c565 = lambda x, y: ((px[x, y][0] >> 3) << 11) | ((px[x, y][1] >> 2) << 5) | (px[x, y][2] >> 3)
    open(os.path.join(BMP, "hand_555.bmp"), "wb").write(bmp_file(info40(w, h, 16), b"", rows(w, h, 16, c555)))
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    open(os.path.join(BMP, "hand_565_bitfields.bmp"), "wb").write(
        bmp_file(info40(w, h, 16, compression=3), b"", rows(w, h, 16, c565), extra=masks))

    # The 12-byte core header with a 3-byte palette.
    core = struct.pack("<IHHHH", 12, w, h, 1, 8)
    pal_core = b"".join(bytes(((i * 3) % 256, (i * 7) % 256, 255 - i)) for i in range(256))
    data8 = b"".join(bytes((x * 19 + y * 3) % 256 for x in range(w)) + bytes(stride8 - w) for y in range(h))
    open(os.path.join(BMP, "hand_core_8.bmp"), "wb").write(bmp_file(core, pal_core, data8))

    # A gap between the palette and the pixels that only the pixel offset reveals.
    gap = b"\xEE" * 20
    body = info40(w, h, 8, colours=256) + grey_palette(256)
    offset = 14 + len(body) + len(gap)
    pixels = bytes(data8)
    open(os.path.join(BMP, "hand_pixel_offset_gap.bmp"), "wb").write(
        b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + body + gap + pixels)


def icon_colour(x, y, size):
    """The 32-bit test icons' pixel (red, green, blue, alpha), x from the left, y from the top."""
    return ((x * 255) // (size - 1), (y * 255) // (size - 1), 128, min(255, (x + y) * 255 // (size - 1)))


def icon_image(size, bits, colour):
    """An icon image: the info header of twice the height, palette, colour rows and AND mask rows."""
    palette = grey_palette(256) if bits == 8 else b""
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, 0, 0, 0, 256 if bits == 8 else 0, 0)
    colour_rows = b""
    mask_rows = b""
    mask_stride = (size + 31) // 32 * 4
    for y in reversed(range(size)):
        mask_bits = 0
        row = b""
        for x in range(size):
            r, g, b, a, transparent = colour(x, y)
            row += bytes((b, g, r, a)) if bits == 32 else bytes(((r + g + b) // 3,))
            mask_bits |= (1 if transparent else 0) << (8 * mask_stride - 1 - x)
        colour_rows += row + bytes((-len(row)) % 4)
        mask_rows += mask_bits.to_bytes(mask_stride, "big")
    return header + palette + colour_rows + mask_rows


def ico_file(images):
    """An .ico file of (size, bits, image bytes) entries."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, bits, data in images:
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, bits, len(data), offset + len(body))
        body += data
    return directory + body


def write_icons():
    def alpha(size):
        return lambda x, y: icon_colour(x, y, size) + (icon_colour(x, y, size)[3] == 0,)
    # 32-bit with an alpha channel, in two sizes.
    with open(os.path.join(ICONS, "alpha.ico"), "wb") as out:
        out.write(ico_file([(size, 32, icon_image(size, 32, alpha(size))) for size in (16, 32)]))
    # 32-bit without alpha: the AND mask alone says what is transparent (the left half).
    mask_only = lambda x, y: (200, 40, 40, 0, x < 8)
    with open(os.path.join(ICONS, "mask_only.ico"), "wb") as out:
        out.write(ico_file([(16, 32, icon_image(16, 32, mask_only))]))
    # 8-bit with a palette.
    palette = lambda x, y: (x * 16, x * 16, x * 16, 255, y < 4)
    with open(os.path.join(ICONS, "palette.ico"), "wb") as out:
        out.write(ico_file([(16, 8, icon_image(16, 8, palette))]))


def write_pillow_and_magick():
    src = pattern(37, 23)
    src_png = os.path.join(OUT, "pattern.png")
    src.save(src_png)
    src.convert("1").save(os.path.join(BMP, "pil_1bit.bmp"))
    src.convert("L").save(os.path.join(BMP, "pil_8bit_grey.bmp"))
    src.convert("P", palette=Image.ADAPTIVE, colors=200).save(os.path.join(BMP, "pil_8bit_palette.bmp"))
    src.save(os.path.join(BMP, "pil_24bit.bmp"))
    magick(src_png, "-type", "TrueColor", "BMP:" + os.path.join(BMP, "im_v5_24bit.bmp"))
    magick(src_png, "-alpha", "set", "-channel", "A", "-fx", "(i+j)/60", "+channel",
           "BMP:" + os.path.join(BMP, "im_v5_32bit_alpha.bmp"))
    magick(src_png, "-type", "TrueColor", "-define", "bmp:subtype=RGB565", "BMP:" + os.path.join(BMP, "im_565.bmp"))
    magick(src_png, "-type", "TrueColor", "-define", "bmp:subtype=RGB555", "BMP:" + os.path.join(BMP, "im_555.bmp"))
    magick(src_png, "-colors", "16", "-type", "Palette", "BMP:" + os.path.join(BMP, "im_v5_4bit.bmp"))
    magick(src_png, "-colors", "200", "-type", "Palette", "-compress", "RLE", "BMP3:" + os.path.join(BMP, "im_rle8.bmp"))


# Our filter type -> ImageMagick's filter and extra settings.
RESAMPLE_FILTERS = {
    0: ["-filter", "Box"],
    1: ["-filter", "Triangle"],
    3: ["-filter", "Hermite"],
    5: ["-filter", "Catrom"],
    6: ["-filter", "Spline"],
    8: ["-filter", "Lanczos"],
    9: ["-filter", "Quadratic"],
    10: ["-filter", "Gaussian", "-define", "filter:sigma=1", "-define", "filter:support=3"],
    12: ["-filter", "Mitchell"],
}
RESAMPLE_SIZES = [(13, 9), (53, 41)]


def smooth_pattern(width, height):
    """Soft gradients and waves: resamplers that differ only in rounding stay close on it."""
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = (int(128 + 100 * math.sin(x / 4.0)), int(128 + 90 * math.cos(y / 3.0)),
                            int(40 + 4 * x + 3 * y) % 256)
    return image


def write_resample_references():
    src_png = os.path.join(OUT, "smooth.png")
    smooth_pattern(37, 23).save(src_png)
    magick(src_png, "-type", "TrueColor", "BMP3:" + os.path.join(RESAMPLE, "source.bmp"))
    for filter_type, options in RESAMPLE_FILTERS.items():
        for width, height in RESAMPLE_SIZES:
            name = "filter%d_%dx%d.bmp" % (filter_type, width, height)
            magick(src_png, *options, "-resize", "%dx%d!" % (width, height), "-type", "TrueColor",
                   "BMP3:" + os.path.join(RESAMPLE, name))


def write_hls_tables():
    with open(os.path.join(OUT, "rgb_to_hls.txt"), "w") as out:
        for r in range(0, 256, 17):
            for g in range(0, 256, 51):
                for b in range(3, 256, 36):
                    h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
                    out.write("%d %d %d %.17g %.17g %.17g\n" % (r, g, b, h, l, s))
    with open(os.path.join(OUT, "hls_to_rgb.txt"), "w") as out:
        for i in range(24):
            for l in (0.1, 0.25, 0.5, 0.66, 0.9):
                for s in (0.0, 0.3, 0.75, 1.0):
                    h = i / 24 + 0.013
                    r, g, b = colorsys.hls_to_rgb(h, l, s)
                    out.write("%.17g %.17g %.17g %d %d %d\n" % (h, l, s, int(r * 255), int(g * 255), int(b * 255)))


def main():
    for folder in (BMP, RESAMPLE, ICONS, os.path.join(OUT, "written")):
        os.makedirs(folder, exist_ok=True)
    write_hand_made()
    write_icons()
    write_pillow_and_magick()
    for name in sorted(os.listdir(BMP)):
        if name.endswith(".bmp"):
            dump(os.path.join(BMP, name))
    write_resample_references()
    write_hls_tables()
    open(os.path.join(OUT, "stamp"), "w").write("ok\n")


main()
