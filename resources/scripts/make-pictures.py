#!/usr/bin/env python3
"""Draws the station's pictures as PNG files: the 32 x 32 program icon and the 18 x 18 button
glyphs (each normal and disabled). Shapes are sampled 4 x 4 per pixel for smooth edges. The
Windows programs' icons (the station's, orin-operator's, orin-collect's and orin-results') go
into .ico files of seven sizes, from 16 to 256 pixels, the station's 32 x 32 image the same PNG
as icons/program.png.

Usage: make-pictures.py [resources folder]   (default: the folder above this script)
"""

import math
import os
import struct
import sys
import zlib

SUPERSAMPLE = 4


class Canvas:
    def __init__(self, size, scale=1.0):
        """A square of size x size pixels; shapes are given in units of 1/scale pixels."""
        self.size = size
        self.scale = scale
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(size)] for _ in range(size)]

    def fill(self, inside, colour, dx=0.0, dy=0.0):
        """Paints colour (r, g, b[, a]) over every point where inside(x, y) holds."""
        r, g, b = colour[:3]
        alpha = colour[3] if len(colour) > 3 else 1.0
        n = SUPERSAMPLE
        k = self.scale
        for y in range(self.size):
            for x in range(self.size):
                hits = 0
                for sy in range(n):
                    for sx in range(n):
                        if inside((x + (sx + 0.5) / n) / k - dx, (y + (sy + 0.5) / n) / k - dy):
                            hits += 1
                if hits:
                    self.blend(x, y, (r, g, b), alpha * hits / (n * n))

    def blend(self, x, y, rgb, a):
        br, bg, bb, ba = self.px[y][x]
        out_a = a + ba * (1 - a)
        if out_a == 0:
            return
        mixc = [(c * a + d * ba * (1 - a)) / out_a for c, d in zip(rgb, (br, bg, bb))]
        self.px[y][x] = (mixc[0], mixc[1], mixc[2], out_a)

    def png(self):
        raw = b""
        for row in self.px:
            # Each PNG row starts with its filter type, 0 (none).
            raw += b"\x00" + b"".join(
                bytes((clamp(r), clamp(g), clamp(b), clamp(a * 255))) for r, g, b, a in row
            )
        return png_bytes(self.size, self.size, raw)

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png())


def clamp(v):
    return max(0, min(255, int(round(v))))


def png_bytes(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    return png + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# Shapes: functions of a point (x, y) in pixel units.

def write_ico(path, pngs):
    """A Windows icon of several sizes, each image stored as PNG (Windows Vista and later read
    that): the header, a directory entry per image (its size, 32 bits a pixel, its length and
    where it starts; 256 is written as 0) and the PNGs one after the other."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    entries = b""
    offset = 6 + 16 * len(pngs)
    for size, png in pngs:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(path, "wb") as f:
        f.write(header + entries + b"".join(png for _, png in pngs))


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        vx, vy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (x0 + t * vx), y - (y0 + t * vy)) <= width / 2
    return inside


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return x0 <= x <= x1 and y0 <= y <= y1 and math.hypot(x - cx, y - cy) <= radius
    return inside


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) <= radius


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


# Pictures.

ICON_SIZE = 32


def tile(c, colour, highlight):
    """The rounded square every program icon stands on, lit from above."""
    c.fill(rounded_rect(0.5, 0.5, 31.5, 31.5, 5), colour)
    c.fill(rounded_rect(1.5, 1.5, 30.5, 16, 4.5), highlight)


def icon(size=ICON_SIZE):
    """The station: a questionnaire sheet on a terracotta tile, with an answer scale and one
    point marked. Drawn on a 32 x 32 grid; other sizes scale the same shapes."""
    c = Canvas(size, size / ICON_SIZE)
    tile(c, (196, 86, 40), (222, 120, 58))
    sheet = polygon([(7, 4), (21, 4), (26, 9), (26, 28), (7, 28)])
    c.fill(sheet, (90, 40, 20, 0.45), dx=1, dy=1)  # shadow
    c.fill(sheet, (255, 246, 224))
    c.fill(polygon([(21, 4), (26, 9), (21, 9)]), (232, 200, 150))  # folded corner
    for y in (9.5, 13, 16.5):
        c.fill(segment(10, y, 18 if y < 10 else 23, y, 1.4), (150, 100, 70))
    for i in range(4):
        c.fill(ring(10.5 + i * 4, 23, 1.3, 0.8), (150, 100, 70))
    c.fill(circle(10.5 + 2 * 4, 23, 1.7), (214, 52, 30))
    return c


def operator_icon(size=ICON_SIZE):
    """orin-operator, which sets the operator's sign-in: a key on a slate tile."""
    c = Canvas(size, size / ICON_SIZE)
    tile(c, (62, 84, 120), (88, 112, 150))
    key = [ring(10, 16, 4.6, 3.0), segment(14, 16, 27, 16, 3.0), segment(22.5, 16, 22.5, 21.5, 2.6),
           segment(26, 16, 26, 20.5, 2.6)]
    for part in key:
        c.fill(part, (30, 40, 60, 0.45), dx=1, dy=1)  # shadow
    for part in key:
        c.fill(part, (244, 200, 80))
    return c


def collect_icon(size=ICON_SIZE):
    """orin-collect, which turns the reports into one table: a table on a green tile."""
    c = Canvas(size, size / ICON_SIZE)
    tile(c, (44, 126, 78), (70, 154, 100))
    sheet = rounded_rect(5, 6, 27, 26, 1.5)
    c.fill(sheet, (20, 60, 40, 0.45), dx=1, dy=1)  # shadow
    c.fill(sheet, (250, 252, 246))
    c.fill(rounded_rect(5, 6, 27, 11, 1.5), (200, 226, 206))  # the header row
    grey = (96, 130, 108)
    for y in (11, 16, 21):
        c.fill(segment(5.5, y, 26.5, y, 1.0), grey)
    for x in (12, 19.5):
        c.fill(segment(x, 6.5, x, 25.5, 1.0), grey)
    return c


def results_icon(size=ICON_SIZE):
    """orin-results, the researcher's window on the results: bars of scale scores on a blue
    tile."""
    c = Canvas(size, size / ICON_SIZE)
    tile(c, (40, 92, 160), (66, 120, 190))
    sheet = rounded_rect(5, 5, 27, 27, 1.5)
    c.fill(sheet, (16, 40, 80, 0.45), dx=1, dy=1)  # shadow
    c.fill(sheet, (250, 250, 255))
    c.fill(segment(8, 23.5, 24.5, 23.5, 1.0), (110, 120, 140))  # the axis
    for i, top in enumerate((15, 9, 18, 12)):
        c.fill(rounded_rect(8.5 + i * 4, top, 11.5 + i * 4, 23, 0.5), (214, 52, 30) if i == 1 else (60, 110, 180))
    return c


# The Windows programs' icons (icons/<name>.ico), each drawn at every size Explorer, the taskbar
# and the Start menu ask for.
PROGRAM_ICONS = {"program": icon, "operator": operator_icon, "collect": collect_icon,
                 "results": results_icon}
ICO_SIZES = (16, 24, 32, 48, 64, 128, 256)


def write_program_icons(root):
    for name, draw in PROGRAM_ICONS.items():
        write_ico(os.path.join(root, "icons", name + ".ico"), [(n, draw(n).png()) for n in ICO_SIZES])


def check(colour):
    return [(polyline([(3.5, 9.5), (7.5, 13.5), (14.5, 4.5)], 3.0), colour)]


def cross(colour):
    return [
        (segment(4.5, 4.5, 13.5, 13.5, 3.0), colour),
        (segment(13.5, 4.5, 4.5, 13.5, 3.0), colour),
    ]


def arrow(colour):
    return [
        (rounded_rect(2.5, 7.0, 10.5, 11.0, 0.6), colour),
        (polygon([(9.5, 3.0), (16.0, 9.0), (9.5, 15.0)]), colour),
    ]


def glyph(shapes, disabled):
    """Normal: the shape in colour. Disabled: grey, embossed with a white copy one pixel down
    and right, as greyed button pictures look."""
    c = Canvas(18)
    for inside, colour in shapes:
        if disabled:
            c.fill(inside, (255, 255, 255), dx=1, dy=1)
    for inside, colour in shapes:
        c.fill(inside, (128, 128, 128) if disabled else colour)
    return c


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..")
    os.makedirs(os.path.join(root, "icons"), exist_ok=True)
    os.makedirs(os.path.join(root, "glyphs"), exist_ok=True)
    icon().save(os.path.join(root, "icons", "program.png"))
    write_program_icons(root)
    pictures = {
        "enter": check((24, 150, 40)),
        "exit": cross((200, 30, 30)),
        "continue": arrow((30, 90, 170)),
    }
    for name, shapes in pictures.items():
        glyph(shapes, False).save(os.path.join(root, "glyphs", name + ".png"))
        glyph(shapes, True).save(os.path.join(root, "glyphs", name + "-disabled.png"))


if __name__ == "__main__":
    main()
