#!/usr/bin/env python3
"""Draws the fun-mode bar's activity icons under content/sprites/ui/fun_*.png: round glossy
discs like the menu's back and play buttons, each with one white picture of its activity.

Needs Pillow (Debian: python3-pil). Borrows the discs and the supersampling from
make-ui-art.py. The PNGs are committed; run this only to change them."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location("ui_art", os.path.join(HERE, "make-ui-art.py"))
ui = importlib.util.module_from_spec(found)
found.loader.exec_module(ui)
Canvas, disc, box, s, GULL = ui.Canvas, ui.disc, ui.box, ui.s, ui.GULL
W = GULL + (255,)

FACES = {
    "eat": ((120, 170, 70), (70, 115, 40)),
    "water": ((47, 128, 192), (27, 82, 130)),
    "dance": ((222, 92, 140), (150, 50, 90)),
    "tree": ((70, 150, 80), (40, 95, 50)),
    "fish": ((40, 150, 170), (20, 95, 110)),
    "frisbee": ((240, 150, 50), (180, 95, 25)),
    "balloon": ((240, 106, 90), (170, 60, 50)),
    "food": ((230, 180, 60), (170, 120, 30)),
    "shoot": ((60, 110, 200), (30, 65, 130)),
    "throw": ((140, 120, 200), (90, 70, 140)),
}


def worm(c):
    pts = [(30 + i * 4, 72 + 12 * math.sin(i * 0.55)) for i in range(17)]
    c.d.line([(s(x), s(y)) for x, y in pts], fill=W, width=s(13), joint="curve")
    for x, y in (pts[0], pts[-1]):
        c.d.ellipse(box(x - 6.5, y - 6.5, x + 6.5, y + 6.5), fill=W)
    x, y = pts[-1]
    c.d.ellipse(box(x - 2, y - 5, x + 2, y - 1), fill=(40, 60, 30, 255))


def drops(c):
    for cx, cy, r in ((50, 66, 15), (80, 52, 11), (78, 84, 9)):
        c.d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=W)
        c.d.polygon([(s(cx - r * 0.9), s(cy - r * 0.4)), (s(cx), s(cy - r * 2.2)), (s(cx + r * 0.9), s(cy - r * 0.4))],
                    fill=W)


def heart_pts(cx, cy, r):
    return [(s(cx + r * 16 * math.sin(t) ** 3 / 17), s(cy - r * (13 * math.cos(t) - 5 * math.cos(2 * t) -
                                                                2 * math.cos(3 * t) - math.cos(4 * t)) / 17))
            for t in [i * math.pi / 40 for i in range(80)]]


def hearts(c):
    c.d.polygon(heart_pts(56, 68, 30), fill=W)
    c.d.polygon(heart_pts(88, 44, 14), fill=W)


def tree(c):
    c.d.rectangle(box(58, 78, 70, 100), fill=W)
    for y0, half in ((30, 18), (46, 26), (62, 32)):
        c.d.polygon([(s(64), s(y0 - 4)), (s(64 - half), s(y0 + 22)), (s(64 + half), s(y0 + 22))], fill=W)


def fish(c):
    c.d.ellipse(box(30, 48, 86, 80), fill=W)
    c.d.polygon([(s(80), s(64)), (s(102), s(44)), (s(102), s(84))], fill=W)
    c.d.ellipse(box(40, 58, 48, 66), fill=(20, 95, 110, 255))


def frisbee(c):
    c.d.ellipse(box(38, 50, 104, 80), fill=W)
    c.d.ellipse(box(52, 56, 90, 72), outline=(180, 95, 25, 255), width=s(4))
    for i, y in enumerate((52, 65, 78)):
        c.d.line([(s(18 + i * 2), s(y)), (s(32), s(y))], fill=W, width=s(4))


def balloon(c):
    c.d.ellipse(box(36, 24, 80, 78), fill=W)
    c.d.polygon([(s(54), s(76)), (s(62), s(76)), (s(58), s(84))], fill=W)
    c.d.line([(s(58), s(84)), (s(52), s(94)), (s(60), s(104))], fill=W, width=s(3))
    for a in range(0, 360, 45):
        x, y = 90 + 8 * math.cos(math.radians(a)), 38 + 8 * math.sin(math.radians(a))
        c.d.line([(s(90), s(38)), (s(x), s(y))], fill=W, width=s(3))


def food(c):
    # A bun with a sausage: what the child holds.
    c.d.rounded_rectangle(box(26, 56, 102, 84), s(14), fill=W)
    c.d.rounded_rectangle(box(20, 50, 108, 64), s(7), fill=(200, 90, 60, 255))
    c.d.line([(s(30), s(57)), (s(40), s(53)), (s(50), s(59)), (s(60), s(53)), (s(70), s(59)), (s(80), s(53)),
              (s(90), s(59)), (s(100), s(55))], fill=(255, 220, 80, 255), width=s(3))


def shoot(c):
    c.d.polygon([(s(24), s(58)), (s(66), s(50)), (s(66), s(78)), (s(24), s(70))], fill=W)
    for cx, cy, r in ((80, 64, 9), (96, 56, 6), (98, 74, 6), (110, 64, 4)):
        c.d.ellipse(box(cx - r, cy - r, cx + r, cy + r), fill=W)


def throw(c):
    c.d.ellipse(box(70, 28, 100, 58), fill=W)
    c.d.arc(box(24, 40, 96, 112), 200, 300, fill=W, width=s(6))
    c.d.polygon([(s(70), s(44)), (s(58), s(40)), (s(64), s(52))], fill=W)


PICTURES = {"eat": worm, "water": drops, "dance": hearts, "tree": tree, "fish": fish, "frisbee": frisbee,
            "balloon": balloon, "food": food, "shoot": shoot, "throw": throw}

if __name__ == "__main__":
    for name, draw in PICTURES.items():
        c = Canvas(128, 128)
        disc(c, 64, 64, 54, *FACES[name])
        draw(c)
        c.done(f"sprites/ui/fun_{name}.png")
