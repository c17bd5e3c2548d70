"""The BMP encoding and C++ byte-array writing the glyph scripts share."""
import struct


def bmp(pixel_rows):
    """A 24-bit bottom-up BMP file of rows top to bottom of (r, g, b)."""
    height, width = len(pixel_rows), len(pixel_rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(pixel_rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def cpp_array(name, data):
    lines = []
    for start in range(0, len(data), 16):
        lines.append('    ' + ', '.join('0x%02X' % b for b in data[start:start + 16]) + ',')
    return 'extern const BYTE %s[%d] = {\n%s\n};\n' % (name, len(data), '\n'.join(lines))
