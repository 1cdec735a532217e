#!/usr/bin/env python3
"""Draws the station's pictures as PNG files: the 32 x 32 program icon and the 18 x 18 button
glyphs (each normal and disabled). Shapes are sampled 4 x 4 per pixel for smooth edges. The
icon goes into a Windows .ico file as well, which holds the same PNG.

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

    def save(self, path):
        raw = b""
        for row in self.px:
            # Each PNG row starts with its filter type, 0 (none).
            raw += b"\x00" + b"".join(
                bytes((clamp(r), clamp(g), clamp(b), clamp(a * 255))) for r, g, b, a in row
            )
        write_png(path, self.size, self.size, raw)


def clamp(v):
    return max(0, min(255, int(round(v))))


def write_png(path, width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# Shapes: functions of a point (x, y) in pixel units.

def write_ico(path, png_path):
    # One image, stored as PNG (Windows Vista and later read that): the header, one directory
    # entry (32 x 32, 32 bits a pixel, its size and where it starts) and the PNG itself.
    with open(png_path, "rb") as f:
        png = f.read()
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(png), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + png)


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


def icon(size=ICON_SIZE):
    """A questionnaire sheet on a terracotta tile, with an answer scale and one point marked.
    Drawn on a 32 x 32 grid; other sizes scale the same shapes."""
    c = Canvas(size, size / ICON_SIZE)
    c.fill(rounded_rect(0.5, 0.5, 31.5, 31.5, 5), (196, 86, 40))
    c.fill(rounded_rect(1.5, 1.5, 30.5, 16, 4.5), (222, 120, 58))  # a warm highlight above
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
    write_ico(os.path.join(root, "icons", "program.ico"), os.path.join(root, "icons", "program.png"))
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
