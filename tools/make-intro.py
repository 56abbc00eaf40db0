#!/usr/bin/env python3
"""Writes content/prefabs/Intro.json: the short film the main menu shows on its first visit in a
run, in the intro's place (6 s): dawn on the cliff top, the gull asleep on its nest wakes with
a shake, looks round, and takes off over the sea into the sunrise, with the camera drifting in
and then tipping up after it. Everything is played by tweens that start with the film, so it is
the same on every machine and in a headless run. Lives far out from the menu's fun-mode set."""

import json
import math
from pathlib import Path

import scenelib  # tools/, the folder of every generator, is on the import path

ROOT = Path(__file__).resolve().parent.parent / "content"
UNLIT = {"IntroSun": "#FFD98A", "IntroGlow": "#FFE9C2", "IntroCloud": "#FFD6D0"}


def mat(name):
    return f"materials/{name}.json"


def obj(name, pos=(0, 0, 0), rot=None, scale=None, mesh=None, material=None, children=None, components=None):
    return scenelib.obj(name, pos, rot, scale, components, children, None, None, mesh, mesh and mat(material))


def look(frm, at):
    """Euler angles (pitch down positive, yaw) that turn the camera at frm towards at."""
    dx, dy, dz = (at[i] - frm[i] for i in range(3))
    return (round(-math.degrees(math.atan2(dy, math.hypot(dx, dz))), 2), round(math.degrees(math.atan2(dx, dz)), 2), 0)


def tween(tid, kind, frm, to, duration, delay=0.0, ease="InOutSine", complete=None):
    t = {"type": "Tween", "id": tid, "kind": kind, "from": list(frm), "to": list(to), "duration": duration,
         "delay": delay, "ease": ease, "playOnStart": True}
    if complete:
        t["onComplete"] = complete
    return t


def cue(tid, delay, calls):
    # A tween that changes nothing and only marks a moment: its end makes the calls.
    return {"type": "Tween", "id": tid, "kind": "Scale", "from": [1, 1, 1], "to": [1, 1, 1], "duration": 0.01,
            "delay": delay, "playOnStart": True, "onComplete": calls}


def play(path, state):
    return {"target": path, "component": "Animator", "op": "Play", "arg": state}


NEST = (0, 0, 0)
GULL_AIR = (3.0, 5.0, 14)  # where the take-off carries the gull by the film's end
CAM_FROM, CAM_TO = (-3.8, 1.7, -3.0), (-2.9, 1.3, -2.1)
LOOK_AT = (0, 0.7, 1.0)
FOLLOW_AT = (2.4, 4.0, 11)  # the camera ends looking here, a little behind the gull


def film():
    kids = [
        # The cliff top and its face, the sea far below, and the sun coming up out of it.
        obj("Meadow", (0, -0.5, -10), scale=(90, 1, 50), mesh="Cube", material="WorldGrass"),
        obj("Face", (0, -9.5, 15.4), scale=(90, 18, 1.2), mesh="Cube", material="WorldRockDark"),
        obj("Edge", (0, -0.2, 14.8), scale=(90, 0.5, 0.6), mesh="Cube", material="WorldGrassDark"),
        obj("Sea", (0, -18, 400), scale=(160, 1, 80), mesh="Plane", material="WorldWater"),
        obj("Sun", (70, 14, 430), scale=(46, 46, 46), mesh="Sphere", material="IntroSun"),
        obj("Glow", (70, 10, 440), scale=(160, 30, 4), mesh="Sphere", material="IntroGlow"),
    ]
    for k, (x, y, z, s) in enumerate([(20, 40, 300, 30), (-60, 55, 360, 38), (120, 48, 380, 34), (-10, 70, 420, 44)]):
        kids.append(obj(f"Cloud{k}", (x, y, z), children=[
            obj(f"Puff{p}", (p * s * 0.55 - s * 0.55, (p % 2) * s * 0.1, 0), scale=(s, s * 0.45, s * 0.8), mesh="Sphere",
                material="IntroCloud") for p in range(3)]))
    # The lighthouse along the coast and a few bushes and flowers round the nest.
    kids.append(obj("Lighthouse", (-26, 0, 12), children=[
        obj(f"Band{k}", (0, 1.6 + k * 3.2, 0), scale=(4.2 - k * 0.3, 1.6, 4.2 - k * 0.3), mesh="Cylinder",
            material="WorldRed" if k % 2 else "WorldWhite") for k in range(5)] + [
        obj("Lantern", (0, 17.4, 0), scale=(2.2, 1.0, 2.2), mesh="Cylinder", material="WorldLamp"),
        obj("Cap", (0, 18.4, 0), scale=(3, 2, 3), mesh="Cone", material="WorldRed")]))
    for k, (x, z, s) in enumerate([(-3.5, 2.5, 1.3), (3.2, -1.5, 1.6), (-5.5, -4, 1.9), (4.5, 4.5, 1.1)]):
        kids.append(obj(f"Bush{k}", (x, s * 0.3, z), scale=(s * 1.3, s, s * 1.2), mesh="Sphere",
                        material="WorldLeaves" if k % 2 else "WorldGrassDark"))
    for k in range(14):
        a = k * 2.4
        r = 2.2 + (k * 0.37) % 2.5
        kids.append(obj(f"Flower{k}", (r * math.cos(a), 0.1, r * math.sin(a) - 0.5), scale=(0.22, 0.2, 0.22),
                        mesh="Sphere", material=["WorldFlower", "WorldYellow", "WorldWhite"][k % 3]))
    # The nest with its eggs; the gull stands in it.
    nest = [obj("Base", (0, 0.15, 0), scale=(2.2, 0.15, 2.2), mesh="Cylinder", material="WorldNestDark")]
    for k in range(12):
        a = math.radians(k * 30)
        nest.append(obj(f"Twig{k}", (1.05 * math.sin(a), 0.35, 1.05 * math.cos(a)), (0, k * 30 + 90, 90),
                        (0.13, 0.42, 0.13), "Cylinder", "WorldNest" if k % 2 else "WorldNestDark"))
    for k, (ex, ez) in enumerate([(-0.55, -0.45), (-0.2, -0.65)]):
        nest.append(obj(f"Egg{k}", (ex, 0.42, ez), (10, k * 40, 0), (0.3, 0.4, 0.3), "Sphere", "WorldEgg"))
    kids.append(obj("Nest", NEST, children=nest))
    gull = "./Gull/Bird"
    kids.append(obj("Gull", (0.15, 0.3, 0.25), (0, -35, 0), components=[
        # Wakes: turns to look along the coast, then to the sea; takes off at 3.2 s.
        tween("turn", "Rotate", (0, -35, 0), (0, 10, 0), 1.2, delay=1.9),
        tween("rise", "Move", (0.15, 0.3, 0.25), GULL_AIR, 2.8, delay=3.2, ease="InOutSine"),
        cue("wake", 1.0, [play(gull, "shake")]),
        cue("look", 2.4, [play(gull, "idle")]),
        cue("flap", 3.05, [play(gull, "glide")]),
    ], children=[{"prefab": "Seagull", "name": "Bird", "transform": {"scale": [2, 2, 2]}}]))
    # The camera drifts in on the nest, then tips up to see the gull go.
    start_rot, end_rot = look(CAM_FROM, LOOK_AT), look(CAM_TO, LOOK_AT)
    up_rot = look(CAM_TO, FOLLOW_AT)
    kids.append(obj("Camera", CAM_FROM, start_rot, components=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.1, "farClip": 700},
        tween("dolly", "Move", CAM_FROM, CAM_TO, 3.4),
        tween("frame", "Rotate", start_rot, end_rot, 3.4),
        tween("follow", "Rotate", end_rot, up_rot, 2.4, delay=3.4, ease="InOutSine"),
    ]))
    return obj("Film", children=kids)


def main():
    for name, colour in UNLIT.items():
        (ROOT / "materials" / f"{name}.json").write_text(json.dumps({"color": colour, "unlit": True}) + "\n")
    text = ("// Generated by tools/make-intro.py: the menu's intro film, dawn at the nest.\n" +
            json.dumps(film(), separators=(",", ":")) + "\n")
    (ROOT / "prefabs" / "Intro.json").write_text(text)


if __name__ == "__main__":
    main()
