#!/usr/bin/env python3
"""Draws the minimap's gull arrow: a white arrowhead with a dark rim, at 16 headings
(content/sprites/ui/map_arrow0.png pointing up = north, then every 22.5 degrees clockwise), since
the HUD draws its pictures upright. Plain Python (zlib), no Pillow. The PNGs are committed; run
this only to change them."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SIZE, SS = 64, 4  # pixels, supersampling per side


def inside(px, py, pts):
    # Even-odd rule over the polygon's edges.
    hit = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def shrink(pts, k):
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in pts]


HEADINGS = 16


def turned(pts, degrees):
    a = math.radians(degrees)
    c, s_ = math.cos(a), math.sin(a)
    # Clockwise on screen (y grows downward in the picture).
    return [(32 + (x - 32) * c - (y - 32) * s_, 32 + (x - 32) * s_ + (y - 32) * c) for x, y in pts]


def arrow(degrees):
    outer = turned([(32, 6), (54, 57), (32, 45), (10, 57)], degrees)  # tip up, notched tail
    inner = shrink(outer, 0.62)
    rows = []
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            rim = face = 0
            for sy in range(SS):
                for sx in range(SS):
                    px, py = x + (sx + 0.5) / SS, y + (sy + 0.5) / SS
                    if inside(px, py, inner):
                        face += 1
                    elif inside(px, py, outer):
                        rim += 1
            n = SS * SS
            a = (face + rim) / n
            if a == 0:
                row += bytes(4)
                continue
            f = face / (face + rim)
            r = int(18 + (255 - 18) * f)
            g = int(50 + (255 - 50) * f)
            b = int(74 + (255 - 74) * f)
            row += bytes([r, g, b, int(255 * a)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(path, w, h, raw):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    for i in range(HEADINGS):
        png(os.path.join(ROOT, "sprites", "ui", "map_arrow%d.png" % i), SIZE, SIZE, arrow(i * 360 / HEADINGS))
