#!/usr/bin/env python3
"""Draws the web page's home-screen icons (web/icons/icon-192.png, icon-512.png): a gull in
flight, white wings over a low sun, on a round sea-blue badge. Plain Python, no libraries."""
import math
import struct
import sys
import zlib
from pathlib import Path


def shade(x, y):
    """Colour (r, g, b, a) at a point of the unit square, y down."""
    cx, cy = x - 0.5, y - 0.5
    r = math.hypot(cx, cy)
    if r > 0.48:
        return (0, 0, 0, 0)
    sky = (29 + 60 * y, 111 + 60 * y, 165 + 40 * y)
    col = sky
    if y > 0.62:
        col = (20, 70, 120)  # the sea
    if math.hypot(x - 0.5, y - 0.62) < 0.16 and y <= 0.62:
        col = (242, 193, 78)  # the sun on the horizon
    # Two wings: arcs meeting at the body, tips raised.
    for side in (-1, 1):
        t = (x - 0.5) * side
        if 0 <= t <= 0.3:
            mid = 0.42 - 0.5 * t + 2.2 * t * t * (0.3 - t) * 3
            if abs(y - mid) < 0.035 * (1 - t / 0.34):
                col = (255, 255, 255)
    if math.hypot((x - 0.5) / 0.05, (y - 0.43) / 0.035) < 1:
        col = (255, 255, 255)
    if r > 0.455:
        col = (255, 255, 255)  # the badge's rim
    return (*[int(c) for c in col], 255)


def render(size, ss=3):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for a in range(ss):
                for b in range(ss):
                    c = shade((i + (a + 0.5) / ss) / size, (j + (b + 0.5) / ss) / size)
                    for k in range(3):
                        acc[k] += c[k] * c[3]
                    acc[3] += c[3]
            alpha = acc[3] / (ss * ss)
            rgb = [int(acc[k] / acc[3]) if acc[3] else 0 for k in range(3)]
            row += bytes(rgb + [int(alpha)])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "web/icons")
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(render(size))
