"""Writing a generated resource script and the bitmaps it names."""
import os


def write_if_changed(path, text):
    # An unchanged script keeps its time stamp, so regenerating the set rebuilds nothing.
    if not os.path.exists(path) or open(path).read() != text:
        with open(path, "w") as handle:
            handle.write(text)


def save_bitmaps(output, bitmaps, lines):
    """Saves each (resource id, file name, image) and adds its BITMAP line to the script's lines."""
    for resource_id, name, image in bitmaps:
        image.save(os.path.join(output, name))
        lines.append('%d BITMAP "%s"' % (resource_id, name))
