"""An icon file as resources with image ids of the caller's choosing.

A resource script's ICON statement numbers the icon's images from 1 in every script, so two scripts
linked into one program give two images the same id and one icon loses its pictures. The drawn
resources that share programs with others state their images' ids instead: the group (type 14)
names each image (type 3) by its id.
"""
import os
import struct

RT_ICON = 3
RT_GROUP_ICON = 14


def icon_resources(ico_path, group_id, first_image_id):
    """Writes the icon file's group directory and images beside it; answers the script's lines."""
    with open(ico_path, "rb") as handle:
        data = handle.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1 or count == 0:
        raise ValueError("%s is no icon file" % ico_path)
    base = os.path.splitext(ico_path)[0]
    group = struct.pack("<HHH", 0, 1, count)
    lines = []
    for index in range(count):
        width, height, colours, reserved, planes, bits, size, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * index)
        image_id = first_image_id + index
        group += struct.pack("<BBBBHHIH", width, height, colours, reserved, planes, bits, size, image_id)
        image_path = "%s_%d.bin" % (base, image_id)
        with open(image_path, "wb") as handle:
            handle.write(data[offset:offset + size])
        lines.append('%d %d "%s"\n' % (image_id, RT_ICON, image_path.replace("\\", "/")))
    group_path = base + "_group.bin"
    with open(group_path, "wb") as handle:
        handle.write(group)
    lines.insert(0, '%d %d "%s"\n' % (group_id, RT_GROUP_ICON, group_path.replace("\\", "/")))
    return "".join(lines)



def raw_cursor_image(cur_path):
    """The first image of a cursor file as a cursor resource's image: its hot spot, then the DIB. The
    toolkit stores drawn cursors so, as RCDATA (toolkit/core/resources/VzRawCursor.h)."""
    with open(cur_path, "rb") as handle:
        data = handle.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 2 or count == 0:
        raise ValueError("%s is no cursor file" % cur_path)
    _, _, _, _, hot_x, hot_y, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
    return struct.pack("<HH", hot_x, hot_y) + data[offset:offset + size]
