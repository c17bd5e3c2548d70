#!/usr/bin/env python3
"""Draws the skinned themes' bitmap resources and the resource script that names them.

Usage: make_skins.py OUTPUT_DIR. Writes one 24-bit BMP per resource id and skins.rc. The pictures
are ours: soft gradient panels, rounded frames and simple glyphs at the ids, sizes, state-strip layouts
and key colours the themes load. Opaque 24-bit pictures need no alpha: the themes make the key colour
transparent after loading, and an opaque picture reads the same premultiplied or straight.
Only the pictures the themes are to find are drawn: the other Office 2007 colour sets and the Office
2010 sets are loaded from ids that stay absent, and those themes run without their skins.
Deterministic, so a rebuild writes the same bytes.
"""
import io
import os
import sys

from PIL import Image, ImageDraw

MAGENTA = (255, 0, 255)
GREEN = (0, 255, 0)
WHITE = (255, 255, 255)
# Pixels over which the document band's right end fades into white.
DOCUMENT_RIGHT_FADE = 64
FRAME_KEY = (1, 1, 1)
# The width of the diagonal sizing band in the caption's corner mask: the frame's border.
CAPTION_MASK_BAND = 4

# Palettes: edge, light fill, dark fill, text/glyph colour. Frame n of a state strip takes the state
# tint of STATE_TINTS[n] (normal, hot, pressed, selected, selected-hot, disabled...).
PALETTES = {
    "blue": dict(edge=(101, 147, 207), light=(227, 239, 255), dark=(175, 210, 255),
                 glyph=(21, 66, 139), caption=(191, 219, 255)),
    "r1": dict(edge=(83, 96, 125), light=(240, 241, 242), dark=(189, 194, 201),
               glyph=(51, 51, 51), caption=(205, 205, 205)),
    "marker": dict(edge=(68, 104, 158), light=(250, 251, 253), dark=(205, 216, 232),
                   glyph=(30, 80, 160), caption=(110, 150, 210)),
    # The 2008 (flat and glassy looks) and 2010 dock-marker sets, each at rest and hovered.
    "marker2008": dict(edge=(120, 130, 150), light=(246, 247, 250), dark=(214, 219, 228),
                       glyph=(60, 70, 90), caption=(150, 170, 205)),
    "marker2008-hot": dict(edge=(60, 95, 160), light=(255, 246, 210), dark=(255, 214, 130),
                           glyph=(30, 50, 100), caption=(90, 130, 200)),
    "vista": dict(edge=(92, 126, 178), light=(240, 246, 255), dark=(180, 205, 240),
                  glyph=(30, 80, 160), caption=(110, 150, 210)),
    "vista-hot": dict(edge=(40, 90, 170), light=(225, 240, 255), dark=(130, 180, 245),
                      glyph=(10, 50, 130), caption=(60, 120, 210)),
    "marker2010": dict(edge=(140, 160, 190), light=(252, 253, 255), dark=(222, 230, 242),
                       glyph=(40, 70, 120), caption=(160, 185, 220)),
    "marker2010-hot": dict(edge=(220, 160, 40), light=(255, 250, 225), dark=(255, 226, 150),
                           glyph=(40, 70, 120), caption=(160, 185, 220)),
    "studio2008": dict(edge=(152, 180, 228), light=(241, 246, 253), dark=(205, 222, 247),
                       glyph=(0, 0, 0), caption=(205, 222, 247)),
}
STATE_TINTS = [None, ((255, 247, 206), (255, 219, 115), (219, 164, 64)),
               ((255, 150, 57), (255, 186, 90), (194, 118, 43)),
               ((255, 227, 140), (255, 200, 91), (194, 150, 60)),
               ((255, 189, 105), (255, 231, 162), (194, 130, 60)),
               ((236, 236, 236), (214, 214, 214), (160, 160, 160)),
               ((200, 220, 248), (160, 190, 230), (90, 120, 170))]

# The tints of a push button's states.
BUTTON_TINTS = [0, 1, 2, 3, 5, 6]

# id: (width, height, frame count, kind, palette, key colour or None). Kinds: panel (rounded gradient
# frames; panel-arrow adds a drop-down arrow; button orders its frames as push buttons do: normal, hot,
# pressed, default, disabled, the unpressed part of a pressed split button), window (a frame with its caption band), gradient,
# document (the band behind a window's top: drawn unscaled at the top-left, so it fades into the white
# below it and, for windows wider than the band, into the white beside it), line,
# glyph:<shape>, arrow:<direction>, check, radio, dots, thumb, track.
SKINS = {
    # Window frame, caption buttons and caption glyph strips (five cells of 17 x 16).
    29331: (135, 50, 1, "window", "blue", FRAME_KEY),
    29335: (135, 50, 1, "window", "blue", MAGENTA),
    29018: (17, 16, 1, "panel-hot", "blue", None),
    29021: (17, 16, 1, "panel-pressed", "blue", None),
    29580: (17, 80, 5, "glyph:help", "blue", MAGENTA),
    29006: (17, 80, 5, "glyph:close", "blue", MAGENTA),
    29009: (17, 80, 5, "glyph:maximize", "blue", MAGENTA),
    29015: (17, 80, 5, "glyph:restore", "blue", MAGENTA),
    29012: (17, 80, 5, "glyph:minimize", "blue", MAGENTA),
    # Document, status bar, tabs.
    29321: (701, 31, 1, "document", "blue", None),
    29451: (27, 22, 1, "gradient", "blue", None),
    29455: (27, 22, 1, "gradient", "blue", None),
    29459: (3, 22, 1, "line-v", "blue", None),
    29501: (57, 120, 5, "panel", "blue", None),
    29504: (57, 120, 5, "panel", "blue", None),
    29507: (78, 89, 1, "panel", "blue", None),
    29511: (1, 24, 1, "line-v", "blue", None),
    # Check and radio boxes, menu items and their marks.
    29260: (13, 156, 12, "check", "blue", None),
    29087: (13, 104, 8, "radio", "blue", None),
    29086: (13, 104, 8, "radio", "r1", None),
    29554: (90, 176, 4, "panel", "blue", None),
    29555: (24, 176, 4, "panel", "blue", None),
    29556: (90, 88, 4, "panel", "blue", None),
    29557: (24, 88, 4, "panel", "blue", None),
    29550: (92, 176, 4, "panel", "r1", None),
    29551: (14, 176, 4, "panel", "r1", None),
    29552: (41, 88, 4, "panel", "r1", None),
    29553: (14, 88, 4, "panel", "r1", None),
    29558: (4, 7, 1, "arrow:right", "blue", MAGENTA),
    29046: (16, 32, 2, "panel", "blue", None),
    29045: (16, 32, 2, "panel", "r1", None),
    29048: (20, 40, 2, "panel", "blue", None),
    29047: (20, 40, 2, "panel", "r1", None),
    29053: (15, 95, 5, "panel-arrow", "blue", None),
    # Scroll bars: button strips (frames of 15 or 21, R1 17), grippers, arrow glyphs drawn for a
    # vertical bar (the themes turn them for horizontal ones), track and pressed-page images.
    29055: (21, 45, 3, "panel", "blue", None),
    29056: (15, 63, 3, "panel", "blue", None),
    29059: (8, 24, 3, "dots", "blue", None),
    29060: (8, 24, 3, "dots", "blue", None),
    29064: (7, 4, 1, "arrow:up", "blue", MAGENTA),
    29063: (7, 4, 1, "arrow:up-disabled", "blue", MAGENTA),
    29062: (7, 4, 1, "arrow:down", "blue", MAGENTA),
    29061: (7, 4, 1, "arrow:down-disabled", "blue", MAGENTA),
    29065: (18, 32, 1, "track", "blue", None),
    29067: (18, 32, 1, "track-pressed", "blue", None),
    29068: (18, 32, 1, "track", "blue", None),
    29069: (18, 32, 1, "track-pressed", "blue", None),
    29076: (17, 68, 4, "panel", "r1", None),
    29077: (17, 68, 4, "panel", "r1", None),
    29074: (8, 7, 1, "dots", "r1", None),
    29075: (7, 8, 1, "dots", "r1", None),
    29081: (7, 4, 1, "arrow:up", "r1", MAGENTA),
    29080: (7, 4, 1, "arrow:up-disabled", "r1", MAGENTA),
    29079: (7, 4, 1, "arrow:down", "r1", MAGENTA),
    29078: (7, 4, 1, "arrow:down-disabled", "r1", MAGENTA),
    29082: (16, 32, 1, "track", "r1", None),
    29083: (16, 32, 1, "track-pressed", "r1", None),
    29084: (16, 32, 1, "track", "r1", None),
    29085: (16, 32, 1, "track-pressed", "r1", None),
    # Zoom sliders: plus button, minus button, thumb; three frames each (normal, hot, pressed).
    29254: (15, 45, 3, "round:plus", "blue", None),
    29257: (15, 45, 3, "round:minus", "blue", None),
    29251: (11, 51, 3, "thumb", "blue", None),
    29253: (15, 45, 3, "round:plus", "r1", None),
    29256: (15, 45, 3, "round:minus", "r1", None),
    29250: (11, 51, 3, "thumb", "r1", None),
    # Push buttons and split buttons (six states).
    29099: (62, 420, 6, "button", "blue", None),
    29097: (23, 132, 6, "button", "blue", None),
    29098: (10, 132, 6, "button", "blue", None),
    # Field drop-down button, drop-down arrow, menu borders, menu resizing bar and caption, tips,
    # resizing gripper, file menu borders, progress.
    29534: (15, 100, 5, "panel", "blue", None),
    29192: (5, 4, 1, "arrow:down", "blue", MAGENTA),
    29201: (12, 12, 1, "panel", "blue", MAGENTA),
    29200: (12, 12, 1, "panel", "r1", MAGENTA),
    29262: (8, 11, 1, "gradient", "blue", None),
    29263: (8, 7, 1, "gradient", "blue", None),
    29264: (9, 8, 1, "dots", "blue", MAGENTA),
    29265: (18, 3, 1, "dots", "blue", MAGENTA),
    29280: (8, 23, 1, "gradient", "blue", None),
    29238: (10, 10, 1, "panel", "blue", MAGENTA),
    29248: (11, 11, 1, "dots", "blue", None),
    29431: (56, 390, 1, "panel", "blue", MAGENTA),
    29434: (56, 390, 1, "panel", "blue", MAGENTA),
    29515: (182, 8, 1, "progress-strip", "blue", None),
    29516: (90, 12, 1, "progress-border", "blue", None),
    # Ribbon: page body, groups, collapsed groups, icon frame, separators, small skin, caption area.
    29371: (80, 92, 1, "panel", "blue", None),
    29367: (20, 85, 1, "panel", "blue", MAGENTA),
    29363: (20, 85, 1, "panel", "blue", None),
    29355: (20, 85, 1, "panel", "blue", MAGENTA),
    29351: (20, 85, 1, "panel", "blue", None),
    29329: (20, 85, 1, "panel", "blue", None),
    29237: (20, 85, 1, "panel", "blue", None),
    29202: (38, 38, 1, "panel", "blue", None),
    29145: (67, 4, 1, "line-h", "blue", MAGENTA),
    29148: (4, 67, 1, "line-v", "blue", MAGENTA),
    29426: (19, 22, 1, "panel", "blue", None),
    29400: (47, 26, 1, "gradient", "blue", None),
    29401: (47, 26, 1, "gradient", "blue", None),
    29402: (47, 26, 1, "gradient", "blue", None),
    29403: (47, 26, 1, "gradient", "blue", None),
    # The caption's top-left corner: magenta is cut from the window (the frame's rounded corner), green
    # is no sizing corner; the band left along the top and left edges sizes diagonally.
    29220: (21, 26, 1, "caption-mask", "blue", None),
    # The round file button in the caption: at rest, hovered or open, pushed.
    29290: (46, 135, 3, "orb", "blue", MAGENTA),
    29292: (46, 135, 3, "orb", "blue", MAGENTA),
    29227: (13, 88, 4, "panel-arrow", "blue", None),
    29230: (15, 56, 4, "panel-arrow", "blue", None),
    # The in-place gallery's scroll buttons (up, down, drop-down); the letters give each frame's state.
    29277: (15, 105, 5, "gallery-scroll:up:nnhpd", "blue", None),
    29271: (15, 95, 5, "gallery-scroll:down:nnhpd", "blue", None),
    29274: (15, 100, 5, "gallery-scroll:more:nnhpd", "blue", None),
    # Ribbon buttons: small (four pieces), medium split, large whole, upper and lower, split overlays.
    29164: (22, 110, 5, "panel", "blue", None),
    29165: (22, 110, 5, "panel", "blue", None),
    29166: (22, 110, 5, "panel", "blue", None),
    29167: (22, 110, 5, "panel", "blue", None),
    29160: (22, 110, 5, "panel", "r1", None),
    29161: (22, 110, 5, "panel", "r1", None),
    29162: (22, 110, 5, "panel", "r1", None),
    29163: (22, 110, 5, "panel", "r1", None),
    29174: (23, 132, 6, "panel", "blue", None),
    29175: (11, 110, 5, "panel", "blue", None),
    29172: (23, 110, 5, "panel", "r1", None),
    29173: (11, 88, 4, "panel", "r1", None),
    29179: (72, 224, 4, "panel", "blue", None),
    29180: (43, 234, 6, "panel", "blue", None),
    29181: (43, 135, 5, "panel", "blue", None),
    29176: (50, 264, 4, "panel", "r1", None),
    29177: (50, 273, 7, "panel", "r1", None),
    29178: (50, 162, 6, "panel", "r1", None),
    29189: (2, 22, 1, "line-v", "blue", MAGENTA),
    29190: (2, 22, 1, "line-v", "blue", MAGENTA),
    29187: (2, 22, 1, "line-v", "r1", MAGENTA),
    29188: (2, 22, 1, "line-v", "r1", MAGENTA),
    29185: (42, 2, 1, "line-h", "blue", MAGENTA),
    29186: (42, 2, 1, "line-h", "blue", MAGENTA),
    29183: (42, 2, 1, "line-h", "r1", MAGENTA),
    29184: (42, 2, 1, "line-h", "r1", MAGENTA),
    29412: (67, 28, 1, "gradient", "blue", MAGENTA),
    29414: (67, 28, 1, "gradient", "blue", MAGENTA),
    29413: (43, 28, 1, "gradient", "blue", MAGENTA),
    29415: (43, 28, 1, "gradient", "blue", MAGENTA),
    29570: (67, 28, 1, "gradient", "blue", None),
    29571: (43, 28, 1, "gradient", "blue", None),
    29295: (35, 44, 2, "round:plain", "r1", MAGENTA),
    29296: (13, 26, 2, "panel", "r1", MAGENTA),
    # Studio 2008: the menu selection of Windows Vista and later.
    30616: (7, 22, 1, "panel", "studio2008", MAGENTA),
    # Dock markers, key green: the classic set and the Beta2 set (arrows, compass, tab centre and the
    # outer markers' frames).
    30347: (43, 30, 1, "marker-arrow:up", "marker", GREEN),
    30343: (43, 30, 1, "marker-arrow:down", "marker", GREEN),
    30344: (30, 43, 1, "marker-arrow:left", "marker", GREEN),
    30345: (30, 43, 1, "marker-arrow:right", "marker", GREEN),
    30348: (83, 83, 1, "marker-compass", "marker", GREEN),
    30346: (33, 33, 1, "marker-centre", "marker", GREEN),
    30392: (23, 26, 1, "marker-arrow:up", "marker", GREEN),
    30393: (23, 26, 1, "marker-arrow:down", "marker", GREEN),
    30390: (26, 23, 1, "marker-arrow:left", "marker", GREEN),
    30391: (26, 23, 1, "marker-arrow:right", "marker", GREEN),
    30394: (88, 88, 1, "marker-compass", "marker", GREEN),
    30395: (25, 25, 1, "marker-centre", "marker", GREEN),
    30398: (29, 31, 1, "marker-frame", "marker", GREEN),
    30399: (29, 31, 1, "marker-frame", "marker", GREEN),
    30396: (31, 29, 1, "marker-frame", "marker", GREEN),
    30397: (31, 29, 1, "marker-frame", "marker", GREEN),
}

# The 2008 flat, 2008 glassy and 2010 dock-marker sets, key magenta, from their first id: the outer
# markers' normal pictures (bottom, left, right, top), their hovered ones 4 higher, the compass arms 8
# higher than the outer markers, then the tab centre and the compass plate (hovered, normal and normal,
# hovered respectively).
MARKER_SET_SIZE, MARKER_COMPASS_SIZE = 32, 104
MARKER_SETS = {30630: "marker2008", 30650: "vista", 30790: "marker2010"}


def add_marker_sets():
    sides = ["down", "left", "right", "up"]
    for first, palette in MARKER_SETS.items():
        for arm in (0, 8):
            for n, side in enumerate(sides):
                for hovered in (0, 4):
                    SKINS[first + arm + hovered + n] = (MARKER_SET_SIZE, MARKER_SET_SIZE, 1, "marker-arrow:" + side,
                                                        palette + ("-hot" if hovered else ""), MAGENTA)
        SKINS[first + 16] = (MARKER_SET_SIZE, MARKER_SET_SIZE, 1, "marker-centre", palette + "-hot", MAGENTA)
        SKINS[first + 17] = (MARKER_SET_SIZE, MARKER_SET_SIZE, 1, "marker-centre", palette, MAGENTA)
        SKINS[first + 18] = (MARKER_COMPASS_SIZE, MARKER_COMPASS_SIZE, 1, "marker-compass", palette + "-hot", MAGENTA)
        SKINS[first + 19] = (MARKER_COMPASS_SIZE, MARKER_COMPASS_SIZE, 1, "marker-compass", palette, MAGENTA)

# The round file buttons in the caption, blended over it.
ALPHA_IDS = {29290, 29292}


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vertical_gradient(draw, box, top, bottom):
    left, y0, right, y1 = box
    span = max(1, y1 - y0)
    for y in range(y0, y1 + 1):
        draw.line([(left, y), (right, y)], fill=mix(top, bottom, (y - y0) / span))


def state_colours(pal, state):
    tint = STATE_TINTS[state % len(STATE_TINTS)]
    if tint is None:
        return pal["light"], pal["dark"], pal["edge"]
    return tint


def draw_panel(draw, box, pal, state, key):
    light, dark, edge = state_colours(pal, state)
    left, top, right, bottom = box
    vertical_gradient(draw, box, light, dark)
    if right - left >= 2 and bottom - top >= 2:
        draw.rounded_rectangle(box, radius=min(2, (right - left) // 2), outline=edge)
    if key is not None and right - left >= 4 and bottom - top >= 4:
        for x, y in ((left, top), (right, top), (left, bottom), (right, bottom)):
            draw.point((x, y), fill=key)


def draw_glyph(draw, box, shape, colour):
    left, top, right, bottom = box
    cx, cy = (left + right) // 2, (top + bottom) // 2
    if shape == "close":
        draw.line([(cx - 4, cy - 4), (cx + 4, cy + 4)], fill=colour, width=2)
        draw.line([(cx - 4, cy + 4), (cx + 4, cy - 4)], fill=colour, width=2)
    elif shape == "maximize":
        draw.rectangle([cx - 4, cy - 4, cx + 4, cy + 4], outline=colour)
        draw.line([(cx - 4, cy - 3), (cx + 4, cy - 3)], fill=colour)
    elif shape == "restore":
        draw.rectangle([cx - 2, cy - 5, cx + 4, cy + 1], outline=colour)
        draw.rectangle([cx - 5, cy - 2, cx + 1, cy + 4], outline=colour, fill=MAGENTA)
    elif shape == "minimize":
        draw.rectangle([cx - 4, cy + 2, cx + 4, cy + 3], fill=colour)
    elif shape == "help":
        draw.arc([cx - 3, cy - 5, cx + 3, cy + 1], 180, 90, fill=colour, width=2)
        draw.line([(cx, cy + 1), (cx, cy + 2)], fill=colour, width=2)
        draw.point((cx, cy + 5), fill=colour)


def draw_arrow(draw, width, height, direction, colour):
    if direction == "right":
        for x in range(width):
            draw.line([(x, x), (x, height - 1 - x)], fill=colour)
        return
    for row in range(height):
        inset = row if direction == "down" else height - 1 - row
        if inset <= width - 1 - inset:
            draw.line([(inset, row), (width - 1 - inset, row)], fill=colour)


def draw_marker(draw, box, kind, pal, key):
    """A dock marker: a rounded plate (a cross for the compass) on the key colour, with an arrow toward
    the side it docks to and a small window on the arrow's far side, or a window with a tab."""
    left, top, right, bottom = box
    width, height = right - left + 1, bottom - top + 1
    draw.rectangle(box, fill=key)
    if kind == "marker-frame":
        draw.rounded_rectangle(box, radius=3, fill=(236, 238, 242), outline=(145, 155, 170))
        return
    if kind == "marker-compass":
        third = width // 3
        for band in ([left + third - 1, top + 1, right - third + 1, bottom - 1],
                     [left + 1, top + third - 1, right - 1, bottom - third + 1]):
            draw.rounded_rectangle(band, radius=4, fill=(236, 238, 242), outline=(145, 155, 170))
        # The two bands' interiors over each other's edge lines, so the cross reads as one plate.
        draw.rectangle([left + third, top + 2, right - third, bottom - 2], fill=(236, 238, 242))
        draw.rectangle([left + 2, top + third, right - 2, bottom - third], fill=(236, 238, 242))
        return
    draw.rounded_rectangle(box, radius=2, fill=pal["light"], outline=pal["edge"])
    vertical_gradient(draw, (left + 1, top + 1, right - 1, bottom - 1), pal["light"], pal["dark"])
    cx, cy = (left + right) // 2, (top + bottom) // 2
    if kind == "marker-centre":
        draw.rectangle([left + 4, top + 4, right - 4, bottom - 8], fill=WHITE, outline=pal["glyph"])
        draw.rectangle([left + 4, top + 4, right - 4, top + 6], fill=pal["caption"])
        draw.rectangle([left + 6, bottom - 8, left + 6 + width // 3, bottom - 4], fill=WHITE, outline=pal["glyph"])
        return
    direction = kind.split(":")[1]
    size = max(2, min(width, height) // 5)
    # The window the bar docks into, and the arrow pointing at its side.
    if direction in ("up", "down"):
        win = [left + 4, top + 4, right - 4, cy - 2] if direction == "down" else [left + 4, cy + 2, right - 4, bottom - 4]
        tip = (cx, bottom - 4) if direction == "down" else (cx, top + 4)
        sign = -1 if direction == "down" else 1
        arrow = [tip, (cx - size, tip[1] + sign * size), (cx + size, tip[1] + sign * size)]
    else:
        win = [left + 4, top + 4, cx - 2, bottom - 4] if direction == "right" else [cx + 2, top + 4, right - 4, bottom - 4]
        tip = (right - 4, cy) if direction == "right" else (left + 4, cy)
        sign = -1 if direction == "right" else 1
        arrow = [tip, (tip[0] + sign * size, cy - size), (tip[0] + sign * size, cy + size)]
    draw.rectangle(win, fill=WHITE, outline=pal["glyph"])
    draw.rectangle([win[0], win[1], win[2], win[1] + 2], fill=pal["caption"])
    draw.polygon(arrow, fill=pal["glyph"])
    for x, y in ((left, top), (right, top), (left, bottom), (right, bottom)):
        draw.point((x, y), fill=key)


def draw_frame(draw, box, kind, pal, state, key):
    left, top, right, bottom = box
    width, height = right - left + 1, bottom - top + 1
    if kind.startswith("marker"):
        draw_marker(draw, box, kind, pal, key)
    elif kind.startswith("glyph:"):
        draw.rectangle(box, fill=MAGENTA)
        # Cells: active, hover, pressed, disabled, inactive.
        colour = [pal["glyph"], pal["glyph"], (255, 255, 255), (160, 160, 160), (105, 112, 121)][state]
        draw_glyph(draw, box, kind[6:], colour)
    elif kind == "caption-mask":
        draw.rectangle(box, fill=pal["caption"])
        draw.rectangle((left + CAPTION_MASK_BAND, top + CAPTION_MASK_BAND, right, bottom), fill=GREEN)
        for x, y in ((left, top), (left + 1, top), (left, top + 1)):
            draw.point((x, y), fill=MAGENTA)
    elif kind == "window":
        draw.rectangle(box, fill=pal["caption"])
        vertical_gradient(draw, (left, top, right, top + 25), pal["light"], pal["caption"])
        draw.rectangle(box, outline=pal["edge"])
        for x, y in ((left, top), (right, top), (left + 1, top), (left, top + 1), (right - 1, top),
                     (right, top + 1)):
            draw.point((x, y), fill=key)
    elif kind == "document":
        fade = DOCUMENT_RIGHT_FADE
        for y in range(top, bottom + 1):
            row = mix(pal["dark"], WHITE, (y - top) / max(1, bottom - top))
            for x in range(left, right + 1):
                draw.point((x, y), fill=mix(row, WHITE, max(0, x - (right - fade)) / fade))
    elif kind == "gradient":
        vertical_gradient(draw, box, pal["light"], pal["dark"])
        if key is not None:
            draw.point((left, top), fill=key)
            draw.point((right, top), fill=key)
    elif kind == "panel-arrow":
        # A drop-down button: the panel with its arrow, grey in the disabled frame (the fourth).
        draw_panel(draw, box, pal, state, key)
        colour = (160, 160, 160) if state == 3 else pal["glyph"]
        cx, cy = (left + right) // 2, (top + bottom) // 2
        for row in range(3):
            draw.line([(cx - 2 + row, cy - 1 + row), (cx + 2 - row, cy - 1 + row)], fill=colour)
    elif kind.startswith("gallery-scroll:"):
        _, glyph, states = kind.split(":")
        frame_state = states[state]
        draw_panel(draw, box, pal, {"n": 0, "h": 1, "p": 2, "d": 5}[frame_state], key)
        colour = (160, 160, 160) if frame_state == "d" else pal["glyph"]
        cx, cy = (left + right) // 2, (top + bottom) // 2
        for row in range(3):
            y = cy - 1 + row if glyph != "up" else cy + 1 - row
            draw.line([(cx - 2 + row, y), (cx + 2 - row, y)], fill=colour)
        if glyph == "more":
            draw.line([(cx - 2, cy - 3), (cx + 2, cy - 3)], fill=colour)
    elif kind == "button":
        draw_panel(draw, box, pal, BUTTON_TINTS[state], key)
    elif kind in ("panel", "panel-hot", "panel-pressed"):
        state = {"panel-hot": 1, "panel-pressed": 2}.get(kind, state)
        draw_panel(draw, box, pal, state, key)
    elif kind == "line-v" or kind == "line-h":
        draw.rectangle(box, fill=key or pal["light"])
        if kind == "line-v":
            draw.line([(left, top + 1), (left, bottom - 1)], fill=pal["edge"])
        else:
            draw.line([(left + 1, top), (right - 1, top)], fill=pal["edge"])
    elif kind.startswith("arrow:"):
        draw.rectangle(box, fill=MAGENTA)
        direction = kind[6:].split("-")[0]
        colour = (160, 160, 160) if kind.endswith("disabled") else pal["glyph"]
        draw_arrow(draw, width, height, direction, colour)
    elif kind == "check" or kind == "radio":
        # Cells: normal, hot, pressed, disabled unchecked, the same checked, then (check boxes)
        # indeterminate.
        cell_state = [0, 1, 2, 5][state % 4]
        marked = state >= 4
        light, dark, edge = state_colours(pal, cell_state)
        if kind == "radio":
            draw.rectangle(box, fill=(255, 255, 255))
            draw.ellipse(box, fill=light, outline=edge)
            if marked:
                draw.ellipse([left + 4, top + 4, right - 4, bottom - 4], fill=pal["glyph"])
        else:
            draw.rectangle(box, fill=light, outline=edge)
            if marked and state < 8:
                draw.line([(left + 3, top + 6), (left + 5, top + 8), (left + 9, top + 4)],
                          fill=pal["glyph"], width=2)
            elif marked:
                draw.rectangle([left + 4, top + 4, right - 4, bottom - 4], fill=pal["glyph"])
    elif kind == "dots":
        draw.rectangle(box, fill=key or pal["light"])
        for y in range(top + 1, bottom, 3):
            for x in range(left + 1, right, 3):
                draw.point((x, y), fill=pal["edge"])
                draw.point((x + 1, y + 1), fill=(255, 255, 255))
    elif kind.startswith("track"):
        fill = state_colours(pal, 2) if kind == "track-pressed" else (pal["dark"], pal["light"], pal["edge"])
        # Across the bar: darker at both edges, a thin frame line along each long side.
        for x in range(left, right + 1):
            t = abs(x - (left + right) / 2) / max(1, width / 2)
            draw.line([(x, top), (x, bottom)], fill=mix(fill[1], fill[0], t))
        draw.line([(left, top), (left, bottom)], fill=fill[2])
        draw.line([(right, top), (right, bottom)], fill=fill[2])
    elif kind == "progress-strip":
        # The fill (left 92 pixels, its right end rounded off over the last 10) and the track.
        split = 92
        vertical_gradient(draw, [left + split, top, right, bottom], pal["light"], pal["dark"])
        draw.line([(left + split, top), (right, top)], fill=pal["edge"])
        draw.line([(left + split, bottom), (right, bottom)], fill=pal["edge"])
        fill_top, fill_bottom = (214, 255, 180), (60, 170, 40)
        for x in range(left, left + split):
            fade = max(0, x - (left + split - 10)) / 10
            for y in range(top, bottom + 1):
                colour = mix(fill_top, fill_bottom, (y - top) / max(1, bottom - top))
                draw.point((x, y), fill=mix(colour, pal["light"], fade))
    elif kind == "progress-border":
        draw.rectangle(box, fill=pal["light"])
        draw.rounded_rectangle(box, radius=2, outline=pal["edge"])
        draw.rectangle([left + 1, top + 1, right - 1, bottom - 1], outline=WHITE)
    elif kind.startswith("round:"):
        draw.rectangle(box, fill=MAGENTA if key else pal["light"])
        light, dark, edge = state_colours(pal, state)
        size = min(width, height) - 1
        circle = [left + (width - 1 - size) // 2, top + (height - 1 - size) // 2]
        circle += [circle[0] + size, circle[1] + size]
        draw.ellipse(circle, fill=light, outline=edge)
        cx, cy = (circle[0] + circle[2]) // 2, (circle[1] + circle[3]) // 2
        arm = max(1, size // 4)
        if kind != "round:plain":
            draw.line([(cx - arm, cy), (cx + arm, cy)], fill=pal["glyph"])
        if kind == "round:plus":
            draw.line([(cx, cy - arm), (cx, cy + arm)], fill=pal["glyph"])
    elif kind == "orb":
        draw.rectangle(box, fill=key)
        # Deep at rest, the state tints hovered and pushed; a gloss over the upper half.
        if state == 0:
            top_colour, bottom_colour, edge = mix(pal["edge"], WHITE, 0.25), pal["glyph"], pal["glyph"]
        else:
            top_colour, bottom_colour, edge = state_colours(pal, state)
        size = min(width, height) - 2
        x0, y0 = left + (width - 1 - size) // 2, top + (height - 1 - size) // 2
        radius = size / 2
        for row in range(size + 1):
            dy = row - radius
            half = int(round((max(0.0, radius * radius - dy * dy)) ** 0.5))
            colour = mix(top_colour, bottom_colour, row / size)
            if row < size // 2:
                colour = mix(colour, WHITE, 0.45 * (1 - row / (size / 2)))
            cx = x0 + radius
            draw.line([(int(round(cx - half)), y0 + row), (int(round(cx + half)), y0 + row)], fill=colour)
        draw.ellipse([x0, y0, x0 + size, y0 + size], outline=edge)
    elif kind == "thumb":
        draw.rectangle(box, fill=pal["light"])
        light, dark, edge = state_colours(pal, state)
        draw.polygon([(left + 1, top + 1), (right - 1, top + 1), (right - 1, bottom - 4),
                      ((left + right) // 2, bottom - 1), (left + 1, bottom - 4)], fill=dark, outline=edge)
    else:
        raise ValueError("unknown kind " + kind)


def draw_skin(width, height, frames, kind, palette, key, alpha=False):
    image = Image.new("RGB", (width, height), MAGENTA)
    draw = ImageDraw.Draw(image)
    frame_height = height // frames
    for index in range(frames):
        top = index * frame_height
        bottom = height - 1 if index == frames - 1 else top + frame_height - 1
        draw_frame(draw, (0, top, width - 1, bottom), kind, PALETTES[palette], index, key)
    if not alpha:
        return image
    cut = key or MAGENTA
    rgba = Image.new("RGBA", (width, height))
    rgba.putdata([(0, 0, 0, 0) if pixel == cut else pixel + (255,) for pixel in image.getdata()])
    return rgba


def main():
    output = sys.argv[1]
    os.makedirs(output, exist_ok=True)
    lines = ["// Written by make_skins.py: the skinned themes' bitmaps.\n"]
    pictures_changed = False
    add_marker_sets()
    for resource_id in sorted(SKINS):
        width, height, frames, kind, palette, key = SKINS[resource_id]
        name = "skin_%d.bmp" % resource_id
        image = draw_skin(width, height, frames, kind, palette, key, resource_id in ALPHA_IDS)
        assert image.size == (width, height)
        buffer = io.BytesIO()
        image.save(buffer, format="BMP")
        path = os.path.join(output, name)
        if not os.path.exists(path) or open(path, "rb").read() != buffer.getvalue():
            with open(path, "wb") as handle:
                handle.write(buffer.getvalue())
            pictures_changed = True
        lines.append('%d BITMAP "%s"\n' % (resource_id, name))
    script = os.path.join(output, "skins.rc")
    text = "".join(lines)
    # Rewritten only when its text or a picture changes (the resource compiler's dependency), so an
    # unchanged set rebuilds nothing.
    if pictures_changed or not os.path.exists(script) or open(script).read() != text:
        with open(script, "w") as handle:
            handle.write(text)


if __name__ == "__main__":
    main()
