#!/usr/bin/env python3
"""Writes the cross-promotion feed that ships with the game (content/promo/feed.json) and the
pictures of our own house games it names: a banner, an interstitial and a native picture each.
The game reads this feed when it was built without a feed address, so its spots show offline.
Plain Python (zlib), same bytes on every run."""

import json
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "promo"
STORE = "https://play.google.com/store/apps/details?id="

# 5 x 7 capitals, one string of five columns' bits a row.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    " ": ["00000"] * 7,
}

# Our other games: name, tagline, sky top, sky bottom, sea, the hero's colour, its beak.
GAMES = [
    {"id": "puffin-post", "name": "PUFFIN POST", "tag": "FLY THE LETTERS HOME",
     "sky": ((255, 186, 120), (255, 226, 170)), "sea": (46, 120, 170), "hero": (30, 34, 44), "beak": (255, 120, 40)},
    {"id": "crab-dash", "name": "CRAB DASH", "tag": "RUN THE BEACH!",
     "sky": ((90, 170, 235), (200, 232, 250)), "sea": (30, 150, 170), "hero": (225, 70, 50), "beak": (255, 210, 90)},
    {"id": "lighthouse", "name": "LIGHTHOUSE", "tag": "KEEP THE LIGHT ON",
     "sky": ((20, 30, 70), (70, 80, 140)), "sea": (16, 50, 90), "hero": (245, 245, 240), "beak": (255, 220, 110)},
]
SIZES = {"Banner": (640, 128), "Interstitial": (800, 450), "Native": (600, 400)}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 3)

    def rect(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = max(0, int(x0)), max(0, int(y0)), min(self.w, int(x1)), min(self.h, int(y1))
        row = bytes(c) * max(0, x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def gradient(self, top, bottom, y0, y1):
        for y in range(int(y0), int(y1)):
            t = (y - y0) / max(1, y1 - y0 - 1)
            self.rect(0, y, self.w, y + 1, tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            dy = (y - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * (1 - dy * dy) ** 0.5
            self.rect(cx - half, y, cx + half + 1, y + 1, c)

    def triangle(self, a, b, c, col):
        ys = [p[1] for p in (a, b, c)]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            xs = []
            for p, q in ((a, b), (b, c), (c, a)):
                if (p[1] <= y < q[1]) or (q[1] <= y < p[1]):
                    xs.append(p[0] + (y - p[1]) * (q[0] - p[0]) / (q[1] - p[1]))
            if len(xs) >= 2:
                self.rect(min(xs), y, max(xs) + 1, y + 1, col)

    def text(self, s, x, y, scale, c, shadow=None):
        if shadow:
            self.text(s, x + max(1, scale // 2), y + max(1, scale // 2), scale, shadow)
        for ch in s:
            for r, bits in enumerate(FONT[ch]):
                for k, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + k * scale, y + r * scale, x + (k + 1) * scale, y + (r + 1) * scale, c)
            x += 6 * scale

    def png(self):
        raw = b"".join(b"\0" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h))
        chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data  # noqa: E731
                                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def text_width(s, scale):
    return len(s) * 6 * scale - scale


def hero(cv, g, cx, cy, s):
    """The game's hero, drawn from a few shapes: a bird for the puffin, a crab, a lighthouse."""
    if g["id"] == "puffin-post":
        cv.ellipse(cx, cy, 0.9 * s, 0.62 * s, g["hero"])
        cv.ellipse(cx + 0.18 * s, cy + 0.16 * s, 0.55 * s, 0.38 * s, (250, 250, 246))
        cv.ellipse(cx + 0.55 * s, cy - 0.42 * s, 0.36 * s, 0.32 * s, g["hero"])
        cv.ellipse(cx + 0.58 * s, cy - 0.4 * s, 0.2 * s, 0.18 * s, (250, 250, 246))
        cv.triangle((cx + 0.82 * s, cy - 0.5 * s), (cx + 1.25 * s, cy - 0.36 * s), (cx + 0.82 * s, cy - 0.22 * s),
                    g["beak"])
        cv.triangle((cx - 0.5 * s, cy - 0.2 * s), (cx - 0.1 * s, cy - 1.05 * s), (cx + 0.2 * s, cy - 0.15 * s),
                    (48, 52, 64))
        cv.rect(cx - 0.55 * s, cy + 0.05 * s, cx - 0.05 * s, cy + 0.4 * s, (250, 236, 200))  # the letter
    elif g["id"] == "crab-dash":
        for side in (-1, 1):
            cv.ellipse(cx + side * 0.85 * s, cy - 0.55 * s, 0.3 * s, 0.24 * s, g["hero"])
            for k in range(3):
                cv.rect(cx + side * (0.5 + 0.12 * k) * s - 0.04 * s, cy + 0.2 * s, cx + side * (0.5 + 0.12 * k) * s
                        + 0.04 * s, cy + 0.62 * s, g["hero"])
        cv.ellipse(cx, cy, 0.7 * s, 0.42 * s, g["hero"])
        for side in (-1, 1):
            cv.ellipse(cx + side * 0.22 * s, cy - 0.48 * s, 0.11 * s, 0.11 * s, (255, 255, 255))
            cv.ellipse(cx + side * 0.22 * s, cy - 0.48 * s, 0.05 * s, 0.05 * s, (20, 20, 20))
    else:
        cv.triangle((cx - 0.45 * s, cy + 0.9 * s), (cx - 0.25 * s, cy - 0.6 * s), (cx + 0.25 * s, cy - 0.6 * s),
                    g["hero"])
        cv.triangle((cx - 0.45 * s, cy + 0.9 * s), (cx + 0.25 * s, cy - 0.6 * s), (cx + 0.45 * s, cy + 0.9 * s),
                    g["hero"])
        for k in range(3):
            y = cy + (-0.3 + 0.4 * k) * s
            cv.rect(cx - 0.5 * s, y, cx + 0.5 * s, y + 0.12 * s, (200, 50, 50))
        cv.triangle((cx + 0.2 * s, cy - 0.82 * s), (cx + 2.4 * s, cy - 1.2 * s), (cx + 2.4 * s, cy - 0.45 * s),
                    (255, 236, 150))
        cv.rect(cx - 0.3 * s, cy - 0.95 * s, cx + 0.3 * s, cy - 0.6 * s, g["beak"])
        cv.triangle((cx - 0.38 * s, cy - 0.95 * s), (cx, cy - 1.25 * s), (cx + 0.38 * s, cy - 0.95 * s), (60, 60, 70))


def picture(g, kind):
    w, h = SIZES[kind]
    cv = Canvas(w, h)
    horizon = h * (0.62 if kind != "Banner" else 0.7)
    cv.gradient(g["sky"][0], g["sky"][1], 0, horizon)
    cv.rect(0, horizon, w, h, g["sea"])
    for k in range(6):  # wave lines
        y = horizon + (h - horizon) * (0.2 + 0.13 * k)
        cv.rect((k * 97) % w, y, (k * 97) % w + w * 0.25, y + max(1, h // 120), (255, 255, 255))
    if kind == "Banner":
        # 128 high: a finger's width on a phone, like every control of the menu.
        hero(cv, g, 66, 64, 42)
        scale = min(6, (w - 118 - 136 - 10) // (6 * len(g["name"])))  # clear of the PLAY mark
        cv.text(g["name"], 136, 50 - 7 * scale // 2 - 6, scale, (255, 255, 255), shadow=(20, 30, 50))
        cv.rect(130, 80, 136 + text_width(g["tag"], 2) + 6, 102, tuple(round(v * 0.6) for v in g["sea"]))
        cv.text(g["tag"], 136, 84, 2, (255, 255, 255), shadow=(20, 30, 50))
        cv.rect(w - 118, 40, w - 14, 88, (91, 194, 107))
        cv.text("PLAY", w - 66 - text_width("PLAY", 3) // 2, 54, 3, (255, 255, 255))
    else:
        hero(cv, g, w * 0.5, horizon - h * 0.14, h * 0.2)
        scale = max(4, w // 90)
        name_y = h * 0.06
        cv.text(g["name"], (w - text_width(g["name"], scale)) // 2, name_y, scale, (255, 255, 255), shadow=(20, 30, 50))
        tag_scale = max(2, scale // 2)
        band = tuple(round(v * 0.6) for v in g["sea"])
        cv.rect(0, h * 0.8 - tag_scale * 3, w, h * 0.8 + tag_scale * 10, band)
        cv.text(g["tag"], (w - text_width(g["tag"], tag_scale)) // 2, h * 0.8, tag_scale, (255, 255, 255),
                shadow=(20, 30, 50))
    return cv.png()


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    items = []
    for g in GAMES:
        item = {"GameId": g["id"], "GameLink": STORE + "com.marlowind." + g["id"].replace("-", "")}
        for kind in SIZES:
            name = f"{g['id']}-{kind.lower()}.png"
            (OUT / name).write_bytes(picture(g, kind))
            item[kind] = "promo/" + name
        items.append(item)
    (OUT / "feed.json").write_text(json.dumps({"Items": items}, indent=1) + "\n")


if __name__ == "__main__":
    main()
