"""The two-colour cursor file the drawn-resource scripts share."""
import struct

from PIL import Image


def monochrome_cursor_dib(painted, white):
    """The DIB of a 32 x 32 two-colour cursor image, as a cursor file or resource holds it: header, black and
    white palette, XOR bits (1 for white) and AND mask (0 where the cursor paints), rows bottom-up."""
    rows_and, rows_xor = [], []
    for y in range(31, -1, -1):
        and_bits, xor_bits = 0, 0
        for x in range(32):
            and_bits = (and_bits << 1) | (0 if painted(x, y) else 1)
            xor_bits = (xor_bits << 1) | (1 if white(x, y) else 0)
        rows_and.append(and_bits.to_bytes(4, "big"))
        rows_xor.append(xor_bits.to_bytes(4, "big"))
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    return header + palette + b"".join(rows_xor) + b"".join(rows_and)


def write_cursor(path, shape, hot_spot, white=None):
    """A 32 x 32 two-colour cursor: the shape in black with a white outline one pixel wide, and the white
    area painted white."""
    outline = Image.new("1", (32, 32), 0)
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            outline.paste(shape, (dx, dy), shape)
    if white is not None:
        outline.paste(white, (0, 0), white)
    image = monochrome_cursor_dib(lambda x, y: outline.getpixel((x, y)) != 0,
                                  lambda x, y: outline.getpixel((x, y)) != 0 and not shape.getpixel((x, y)))
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 2, 0, hot_spot[0], hot_spot[1],
                                                          len(image), 22)
    with open(path, "wb") as out:
        out.write(directory + image)
