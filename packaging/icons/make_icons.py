#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the application icon (a chord diagram: nut, frets, six strings, three marks) as PNG and SVG,
# and the 32 px one also as the XPM that the window compiles in (src/window/app_icon_32.h).
#
# One list of shapes in a 32-unit square is rendered three ways: point-sampled into the
# 16-colour palette for the 32 px icon (crisp pixels, nothing blended), supersampled into
# RGBA for the larger sizes, and written out as SVG. Only the standard library is used, so
# anyone can regenerate the committed files: python3 packaging/icons/make_icons.py
import math
import os
import struct
import sys
import zlib

# The 16 colours of the small icon, index 0 transparent. Every entry is used by the picture.
PALETTE = {
    "clear": (0, 0, 0, 0),
    "tile_edge": (90, 100, 190, 255),  # the board frame colour of the window
    "tile": (210, 210, 210, 255),  # the window's text background
    "tile_light": (236, 236, 240, 255),
    "wood_dark": (70, 38, 20, 255),
    "wood": (112, 62, 32, 255),
    "wood_light": (146, 88, 48, 255),
    "nut": (240, 232, 204, 255),
    "nut_shadow": (176, 160, 120, 255),
    "fret": (214, 214, 206, 255),
    "fret_shadow": (58, 32, 18, 255),
    "string": (236, 236, 242, 255),
    "mark_pen": (20, 10, 70, 255),  # the window's mark pen
    "mark_fill": (255, 255, 255, 255),
    "mute": (200, 30, 40, 255),
    "open": (10, 10, 110, 255),  # the window's text colour
}
NAMES = list(PALETTE)

STRING_X = [6, 10, 14, 18, 22, 26]  # left edge of each 1-unit string, low E on the left
FRET_Y = [14, 20, 26]  # top edge of each 1-unit fret wire below the nut
CELL_CENTRE_Y = [11.5, 17.5, 23.5]  # middle of fret cells 1..3


def rect(colour, x0, y0, x1, y1, radius=0.0):
    return ("rect", colour, x0, y0, x1, y1, radius)


def circle(colour, cx, cy, r):
    return ("circle", colour, cx, cy, r)


def segment(colour, x0, y0, x1, y1, width):
    return ("segment", colour, x0, y0, x1, y1, width)


def ring(colour, cx, cy, outer, inner):
    return ("ring", colour, cx, cy, outer, inner)


def mark(string_index, fret):
    """A pressed string: a dark disc with a white centre, like the window's marks."""
    cx = STRING_X[string_index] + 0.5
    cy = CELL_CENTRE_Y[fret - 1]
    return [circle("mark_pen", cx, cy, 2.3), circle("mark_fill", cx, cy, 1.5)]


def shapes():
    """The picture, back to front: C major, x32010, drawn as a chord diagram."""
    out = [
        rect("tile_edge", 1, 1, 31, 31, 5),
        rect("tile", 2, 2, 30, 30, 4),
        rect("tile_light", 4, 2, 28, 3),
        # Fretboard: rosewood with darker edges and two streaks of grain.
        rect("wood", 4, 6, 28, 30),
        rect("wood_dark", 4, 6, 5, 30),
        rect("wood_dark", 27, 6, 28, 30),
        rect("wood_light", 8, 10, 9, 13),
        rect("wood_light", 20, 21, 21, 25),
        rect("wood_light", 12, 27, 13, 30),
        # Nut and fret wires, each with a one-unit shadow below it.
        rect("nut", 4, 6, 28, 8),
        rect("nut_shadow", 4, 8, 28, 9),
    ]
    for y in FRET_Y:
        out.append(rect("fret", 4, y, 28, y + 1))
    for y in FRET_Y:
        out.append(rect("fret_shadow", 5, y + 1, 27, y + 2))
    for x in STRING_X:
        out.append(rect("string", x, 9, x + 1, 30))
    out += mark(1, 3) + mark(2, 2) + mark(4, 1)
    # Above the nut: the low E string is muted, the G and high E strings ring open.
    out.append(segment("mute", 5.5, 3.5, 7.5, 5.5, 1.0))
    out.append(segment("mute", 7.5, 3.5, 5.5, 5.5, 1.0))
    for s in (3, 5):
        out.append(ring("open", STRING_X[s] + 0.5, 4.5, 1.5, 0.8))
    return out


def rounded_inside(x, y, x0, y0, x1, y1, r):
    if not (x0 <= x < x1 and y0 <= y < y1):
        return False
    if r <= 0:
        return True
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside(shape, x, y):
    kind = shape[0]
    if kind == "rect":
        _, _, x0, y0, x1, y1, r = shape
        return rounded_inside(x, y, x0, y0, x1, y1, r)
    if kind == "circle":
        _, _, cx, cy, r = shape
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ring":
        _, _, cx, cy, outer, inner = shape
        d = (x - cx) ** 2 + (y - cy) ** 2
        return inner * inner < d <= outer * outer
    _, _, x0, y0, x1, y1, w = shape
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2


def bounds(shape):
    kind = shape[0]
    if kind == "rect":
        return shape[2:6]
    if kind in ("circle", "ring"):
        r = shape[4]
        return shape[2] - r, shape[3] - r, shape[2] + r, shape[3] + r
    _, _, x0, y0, x1, y1, w = shape
    return min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w


def colour_at(picture, x, y):
    """Name of the topmost shape's colour at a point in icon units."""
    for shape in reversed(picture):
        bx0, by0, bx1, by1 = bounds(shape)
        if bx0 <= x <= bx1 and by0 <= y <= by1 and inside(shape, x, y):
            return shape[1]
    return "clear"


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, colour_type, bit_depth, rows, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def small_icon(picture):
    """32 x 32, 4 bits per pixel into PALETTE, index 0 fully transparent."""
    grid = [[NAMES.index(colour_at(picture, x + 0.5, y + 0.5)) for x in range(32)]
            for y in range(32)]
    used = {i for row in grid for i in row}
    if used != set(range(len(NAMES))):
        unused = [NAMES[i] for i in range(len(NAMES)) if i not in used]
        sys.exit(f"palette colours not used by the picture: {unused}")
    rows = [bytes((row[i] << 4) | row[i + 1] for i in range(0, 32, 2)) for row in grid]
    plte = b"".join(bytes(PALETTE[n][:3]) for n in NAMES)
    trns = bytes(PALETTE[n][3] for n in NAMES)
    return png(32, 32, 3, 4, rows, chunk(b"PLTE", plte) + chunk(b"tRNS", trns))


def small_icon_xpm(picture):
    """The same 32 x 32 pixels as C++ source in XPM, which the window reads with Qt's built-in
    XPM reader: a PNG would go through the image reader, which first asks every image-format
    plugin installed whether it reads PNG."""
    digits = "0123456789abcdef"
    lines = ["// SPDX-License-Identifier: GPL-3.0-or-later",
             "// The window's 32-pixel icon, the pixels of packaging/icons/zelkor-32.png as XPM. Made with",
             "// that PNG by packaging/icons/make_icons.py: regenerate both with it, never edit by hand.",
             "#pragma once", "", "namespace zelkor {", "",
             "inline constexpr const char* app_icon_32_xpm[] = {",
             f'    "32 32 {len(NAMES)} 1",']
    for i, name in enumerate(NAMES):
        r, g, b, a = PALETTE[name]
        colour = "None" if a == 0 else f"#{r:02X}{g:02X}{b:02X}"
        lines.append(f'    "{digits[i]} c {colour}",')
    for y in range(32):
        row = "".join(digits[NAMES.index(colour_at(picture, x + 0.5, y + 0.5))] for x in range(32))
        lines.append(f'    "{row}",')
    lines += ["};", "", "}  // namespace zelkor", ""]
    return "\n".join(lines)


def large_icon(picture, size, samples=4):
    """size x size RGBA, each pixel the average of samples x samples points."""
    scale = 32.0 / size
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    r, g, b, a = PALETTE[colour_at(picture, x, y)]
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3]
            if alpha == 0:
                row += b"\0\0\0\0"
            else:
                row += bytes((round(acc[0] / alpha), round(acc[1] / alpha), round(acc[2] / alpha),
                              round(alpha / (samples * samples))))
        rows.append(bytes(row))
    return png(size, size, 6, 8, rows)


def svg(picture):
    def fill(name):
        r, g, b, _ = PALETTE[name]
        return f'fill="#{r:02x}{g:02x}{b:02x}"'

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 32 32">',
             "  <title>Zelkor</title>"]
    for shape in picture:
        kind = shape[0]
        if kind == "rect":
            _, name, x0, y0, x1, y1, r = shape
            round_attr = f' rx="{r:g}"' if r else ""
            lines.append(f'  <rect x="{x0:g}" y="{y0:g}" width="{x1 - x0:g}" '
                         f'height="{y1 - y0:g}"{round_attr} {fill(name)}/>')
        elif kind == "circle":
            _, name, cx, cy, r = shape
            lines.append(f'  <circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" {fill(name)}/>')
        elif kind == "ring":
            _, name, cx, cy, outer, inner = shape
            r, g, b, _ = PALETTE[name]
            lines.append(f'  <circle cx="{cx:g}" cy="{cy:g}" r="{(outer + inner) / 2:g}" '
                         f'fill="none" stroke="#{r:02x}{g:02x}{b:02x}" '
                         f'stroke-width="{outer - inner:g}"/>')
        else:
            _, name, x0, y0, x1, y1, w = shape
            r, g, b, _ = PALETTE[name]
            lines.append(f'  <line x1="{x0:g}" y1="{y0:g}" x2="{x1:g}" y2="{y1:g}" '
                         f'stroke="#{r:02x}{g:02x}{b:02x}" stroke-width="{w:g}" '
                         f'stroke-linecap="round"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    picture = shapes()
    outputs = {"zelkor-32.png": small_icon(picture), "zelkor.svg": svg(picture).encode()}
    for size in (48, 64, 128, 256):
        outputs[f"zelkor-{size}.png"] = large_icon(picture, size)
    # The window's own copy of the small icon, beside the window's sources.
    outputs[os.path.join("..", "..", "src", "window", "app_icon_32.h")] = \
        small_icon_xpm(picture).encode()
    for name, data in outputs.items():
        with open(os.path.join(here, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
