#!/usr/bin/env python3
"""Writes the small flat-colour pictures of the wardrobe, the texture classes and the level map
under content/: seagull skins, gadget colour variants (texture and button picture), level
icons and the lock. Run from anywhere; the files are committed, so this is only for changes."""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def solid(rgb):
    return lambda x, y: (*rgb, 255)


def striped(a, b):
    # Feather bands so the skin reads as a pattern, not only a tint.
    return lambda x, y: (*(a if (y // 2) % 2 == 0 else b), 255)


SKINS = {  # by skin index, the analytics colour names
    "Orange": ((235, 140, 40), (250, 190, 110)),
    "Blue": ((60, 110, 220), (140, 180, 245)),
    "Pink": ((235, 110, 170), (250, 180, 210)),
    "Green": ((70, 170, 80), (150, 215, 140)),
    "Brown": ((120, 80, 45), (175, 130, 85)),
}
for i, (name, (a, b)) in enumerate(SKINS.items()):
    png(f"textures/wardrobe/skin{i}_{name}.png", 16, 16, striped(a, b))

VARIANTS = [(200, 40, 40), (40, 90, 200), (240, 200, 40)]  # red, blue, yellow
for gadget in ["Cap", "Bell", "Glasses", "Chooker"]:
    for v, rgb in enumerate(VARIANTS):
        png(f"textures/wardrobe/{gadget}{v}.png", 8, 8, solid(rgb))
        # Its colour tile for the wardrobe's buttons is drawn at 2x by make-ui-art.py.

MODES = {"nest": (7, (150, 110, 60)), "beach": (8, (230, 200, 120)), "sea": (4, (50, 120, 200))}
for mode, (n, rgb) in MODES.items():
    for k in range(n):
        shade = tuple(min(255, c + 12 * k) for c in rgb)
        png(f"sprites/levels/{mode}{k}.png", 16, 16, solid(shade))
png("sprites/levels/lock.png", 16, 16,
    lambda x, y: (90, 90, 90, 255) if (4 <= x < 12 and 7 <= y < 14) or (x in (5, 10) and 3 <= y < 7) else (200, 200, 200, 255))
png("sprites/ui/panel.png", 4, 4, solid((255, 255, 255)))
