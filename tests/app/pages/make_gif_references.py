"""Reference GIF files for the GIF reader tests, made by independent encoders (Graphviz, Pillow,
ImageMagick) and by a small LZW encoder here that never clears its table (a legal deferred-clear
stream). Beside each NAME.gif goes NAME.rgb: width and height as 32-bit little-endian integers, then
the picture's red, green, blue bytes row by row, as Pillow decodes the file (or, for the crafted
files, as they were encoded)."""
import os
import random
import struct
import subprocess
import sys

from PIL import Image

DIAGRAM = """digraph g {
  node [shape=box, style=filled, fontname="Helvetica"];
  node0 [label="Input CO2", fillcolor="#cdf548"];
  node1 [label="Filter", fillcolor="#f5fcff"];
  node2 [label="Out1 level", fillcolor="#f5fcff"];
  node0 -> node1 -> node2;
  node0 -> node2 [style=dashed];
}
"""


def write_rgb(path, image):
    rgb = image.convert("RGB")
    with open(path, "wb") as out:
        out.write(struct.pack("<ii", rgb.width, rgb.height))
        out.write(rgb.tobytes())


def write_reference(folder, name):
    with Image.open(os.path.join(folder, name + ".gif")) as image:
        write_rgb(os.path.join(folder, name + ".rgb"), image)


def lzw_never_clearing(indices, minimum):
    """GIF LZW codes that keep using a full table instead of clearing it."""
    clear, end = 1 << minimum, (1 << minimum) + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code, width = end + 1, minimum + 1
    bits, count, out = 0, 0, bytearray()

    def emit(code):
        nonlocal bits, count
        bits |= code << count
        count += width
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8

    emit(clear)
    current = bytes([indices[0]])
    for value in indices[1:]:
        longer = current + bytes([value])
        if longer in table:
            current = longer
            continue
        emit(table[current])
        if next_code < 4096:
            table[longer] = next_code
            if next_code >= (1 << width) and width < 12:
                width += 1
            next_code += 1
        current = bytes([value])
    emit(table[current])
    emit(end)
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def write_crafted(folder, name, width, height, palette, indices, minimum):
    data = bytearray(b"GIF89a")
    bits = (len(palette) - 1).bit_length()
    data += struct.pack("<HHBBB", width, height, 0x80 | (bits - 1), 0, 0)
    for red, green, blue in palette:
        data += bytes([red, green, blue])
    data += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    data.append(minimum)
    codes = lzw_never_clearing(indices, minimum)
    for start in range(0, len(codes), 255):
        piece = codes[start:start + 255]
        data.append(len(piece))
        data += piece
    data += b"\x00\x3b"
    with open(os.path.join(folder, name + ".gif"), "wb") as out:
        out.write(data)
    with open(os.path.join(folder, name + ".rgb"), "wb") as out:
        out.write(struct.pack("<ii", width, height))
        out.write(b"".join(bytes(palette[i]) for i in indices))


def main(folder):
    os.makedirs(folder, exist_ok=True)
    dot = subprocess.run(["dot", "-Tgif"], input=DIAGRAM.encode(), capture_output=True, check=True)
    with open(os.path.join(folder, "dot_diagram.gif"), "wb") as out:
        out.write(dot.stdout)
    write_reference(folder, "dot_diagram")

    stripes = Image.new("P", (37, 23))
    stripes.putpalette([value for i in range(8) for value in (i * 36, 255 - i * 30, (i * 70) % 256)])
    stripes.putdata([(x // 3 + y) % 8 for y in range(23) for x in range(37)])
    stripes.save(os.path.join(folder, "pil_interlaced.gif"), interlace=True)
    write_reference(folder, "pil_interlaced")

    subprocess.run(["convert", "-size", "61x45", "gradient:red-blue", "-colors", "200", "-interlace", "none",
                    os.path.join(folder, "im_gradient.gif")], check=True)
    write_reference(folder, "im_gradient")

    noise = random.Random(8)
    palette = [(i, (i * 7) % 256, 255 - i) for i in range(256)]
    write_crafted(folder, "deferred_clear", 120, 90, palette, [noise.randrange(256) for _ in range(120 * 90)], 8)
    write_crafted(folder, "two_bit", 13, 7, [(255, 255, 255), (0, 0, 0), (200, 0, 0), (0, 0, 200)],
                  [(x * y) % 4 for y in range(7) for x in range(13)], 2)

    with open(os.path.join(folder, "stamp"), "w") as out:
        out.write("made\n")


if __name__ == "__main__":
    main(sys.argv[1])
