#!/usr/bin/env python3
"""Writes the fun mode's weather and indoor sets: content/prefabs/FunWeather.json (rain, snow,
wind, the snow shower, a beach hut and two lamps that light at night, the moon) and
content/prefabs/FunIndoor.json (a cosy room around the menu gull, with a friend who flies to
the window, whose sky follows the day and night), the gull's footprint
(content/prefabs/Footprint.json) and their materials; the shutter and knock clips come from tools/audio. Same output on
every run."""

import json
import math
import random
from pathlib import Path

import scenelib  # tools/, the folder of every generator, is on the import path

ROOT = Path(__file__).resolve().parent.parent / "content"

MATERIALS = {
    "FunGlow": {"color": "#FFD98A", "unlit": True},
    "FunGlowHalo": {"color": [1.0, 0.84, 0.45, 0.32], "unlit": True},
    "FunWindowLit": {"color": "#FFC766", "unlit": True},
    "FunLampOff": {"color": "#D8D2C4"},
    "FunHutStripe": {"color": "#3E8FC7"},
    "FunFloor": {"color": "#A8754A"},
    "FunFloorDark": {"color": "#8A5E3A"},
    "FunWallpaper": {"color": "#F2E2C4"},
    "FunSkirting": {"color": "#FFFFFF"},
    "FunRug": {"color": "#D9664F"},
    "FunRugEdge": {"color": "#F2B84B"},
    "FunSofa": {"color": "#3F8F8C"},
    "FunCushion": {"color": "#F2C14E"},
    "FunWood": {"color": "#7A4E2D"},
    "FunFrame": {"color": "#5A3A22"},
    "FunPicture": {"color": "#7CB7E0"},
    "FunPictureSun": {"color": "#FFD25A", "unlit": True},
    "FunWindowSky": {"color": "#9FD4F5", "unlit": True},
    "FunBookRed": {"color": "#C0443A"},
    "FunBookBlue": {"color": "#3B6FB6"},
    "FunBookGreen": {"color": "#4E9A52"},
    "FunPot": {"color": "#C8693E"},
    "FunLeaf": {"color": "#4C9A4A"},
    "FunShade": {"color": "#FFE7B0", "unlit": True},
    "FunFire": {"color": "#FF9A3C", "unlit": True},
    "FunBrick": {"color": "#B5533C"},
    "FunWindowNight": {"color": "#14224A", "unlit": True},
    "FunWindowMoon": {"color": "#F4F0D6", "unlit": True},
    "FunWindowStar": {"color": "#FFFFFF", "unlit": True},
    "FunFootprint": {"color": "#5C4A36"},
    "FunCrumb": {"color": "#E2B86A"},
    "FunCrumbCrust": {"color": "#B07A3A"},
}


def obj(name, pos=(0, 0, 0), rot=None, scale=None, mesh=None, material=None, children=None, components=None,
        active=None):
    o = scenelib.obj(name, pos, rot, scale, components, children, None, None, mesh,
                     mesh and "materials/" + material + ".json")
    if active is not None:
        o["active"] = active  # this file has always put it last
    return o


def box(name, pos, scale, material, rot=None):
    return obj(name, pos, rot, scale, "Cube", material)


def no_shadow(o):
    o["components"][0]["castShadows"] = False
    return o


# ---- the outdoor additions -----------------------------------------------------------------

def particles(name, kind, pos, size, rate, lifetime, speed, psize, color, gravity, rot=None, maxp=1200):
    return obj(name, pos, rot, components=[{
        "type": "ParticleEmitter", "kind": kind, "shape": "Box", "shapeSize": size, "rate": rate,
        "lifetime": lifetime, "speed": speed, "size": psize, "color": color, "endColor": [1, 1, 1, 0],
        "gravity": gravity, "maxParticles": maxp}], active=False)


def lamp(name, pos):
    x, y, z = pos
    return obj(name, pos, children=[
        box("Foot", (0, 0.08, 0), (0.3, 0.16, 0.3), "WorldMetal"),
        obj("Pole", (0, 1.1, 0), scale=(0.09, 1.1, 0.09), mesh="Cylinder", material="WorldMetal"),
        box("Arm", (0, 2.2, 0), (0.5, 0.06, 0.06), "WorldMetal"),
        obj("Head", (0, 2.3, 0), scale=(0.32, 0.32, 0.32), mesh="Sphere", material="FunLampOff"),
    ])


def hut():
    # A striped beach hut turned a little toward the camera; its door is the way in.
    kids = [
        box("Walls", (0, 1.2, 0), (2.8, 2.4, 2.4), "WorldWallWhite"),
        box("Base", (0, 0.06, 0), (3.1, 0.12, 2.7), "FunWood"),
        obj("Roof", (0, 2.75, 0), rot=(0, 0, 45), scale=(2.2, 2.2, 2.6), mesh="Cube", material="WorldRoofRed"),
        box("Door", (0, 0.95, -1.22), (0.8, 1.7, 0.06), "WorldDoor"),
        box("Knob", (0.28, 0.95, -1.27), (0.08, 0.08, 0.05), "WorldMetal"),
        box("WindowL", (-0.95, 1.45, -1.22), (0.6, 0.6, 0.05), "WorldWindow"),
        box("WindowR", (0.95, 1.45, -1.22), (0.6, 0.6, 0.05), "WorldWindow"),
    ]
    for i, x in enumerate((-1.25, -0.6, 0.6, 1.25)):
        kids.append(box(f"Stripe{i}", (x, 1.2, -1.215), (0.16, 2.36, 0.04), "FunHutStripe"))
    return obj("Hut", (5.2, 0, 8.2), rot=(0, -28, 0), children=kids)


def night_lights():
    kids = [obj("Moon", rot=(35, 150, 0), components=[{"type": "Light", "color": "#9FB6FF", "intensity": 0.35}])]
    for name, (x, z) in {"LampL": (-1.4, 9.5), "LampR": (2.6, 10.5)}.items():
        kids.append(obj(name + "Glow", (x, 2.3, z), scale=(0.34, 0.34, 0.34), mesh="Sphere", material="FunGlow"))
        kids.append(obj(name + "Halo", (x, 2.3, z), scale=(0.9, 0.9, 0.9), mesh="Sphere", material="FunGlowHalo"))
        kids.append(obj(name + "Light", (x, 2.1, z), components=[
            {"type": "PointLight", "color": "#FFC870", "intensity": 1.6, "range": 5.5}]))
    # The hut's windows, lit from inside, in the hut's own frame.
    kids.append(obj("HutWindows", (5.2, 0, 8.2), rot=(0, -28, 0), children=[
        box("WindowL", (-0.95, 1.45, -1.25), (0.52, 0.52, 0.02), "FunWindowLit"),
        box("WindowR", (0.95, 1.45, -1.25), (0.52, 0.52, 0.02), "FunWindowLit"),
        box("DoorGap", (0, 1.81, -1.25), (0.7, 0.05, 0.02), "FunWindowLit"),
        obj("Glow", (0, 1.4, -1.6), components=[{"type": "PointLight", "color": "#FFB860", "intensity": 1.0, "range": 2.5}]),
    ]))
    return obj("NightLights", children=kids, active=False)


def fun_weather():
    # The door zone sits on the hut's step, in front of the door (world space).
    a = math.radians(-28)
    dx, dz = -1.7 * math.sin(a), -1.7 * math.cos(a)
    # Its sets and marks belong to the scene: MainMenu.json fills them in (tools/make-fun-panel.py).
    door_zone = obj("HutDoor", (5.2 + dx, 0.6, 8.2 + dz), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.4, 0.8]}, {"type": "InsideObject"}])
    outdoor = obj("Outdoor", children=[
        particles("Rain", "Rain", (0, 7, 7.5), [24, 1, 15], 700, 1.4, -9, 0.06, "#B9CDE3", 1.5),
        particles("Snow", "Snow", (0, 6, 7.5), [22, 1, 15], 160, 8, -0.9, 0.09, "#FFFFFF", 0.02),
        particles("Wind", "Wind", (-10, 1.6, 5), [1, 3, 14], 45, 2.2, 11, 0.07, "#EEF4F8", 0, rot=(0, 90, 0)),
        particles("Flurry", "Snow", (0, 4.5, 0), [5, 0.5, 5], 70, 6, -0.8, 0.08, "#FFFFFF", 0.02),
        lamp("LampL", (-1.4, 0, 9.5)),
        lamp("LampR", (2.6, 0, 10.5)),
        hut(),
        door_zone,
        night_lights(),
        # Where the day's crumbs lie on the sand for the gulls; they are put down when the menu opens.
        obj("FoodPoints", children=[obj(f"Point{i}", p, rot=(0, yaw, 0)) for i, (p, yaw) in enumerate([
            ((-3.2, 0.02, 8.6), 20), ((-2.1, 0.02, 9.3), 75), ((-0.4, 0.02, 8.8), 140), ((0.6, 0.02, 9.6), 10),
            ((1.5, 0.02, 8.7), 200), ((2.9, 0.02, 9.1), 290), ((-1.1, 0.02, 10.0), 330)])]),
    ], components=[{"type": "StarterSettings", "Mushrooms": ["prefabs/Crumb.json"],
                    "FoodPoints": "./Outdoor/FoodPoints"}])
    return {"name": "FunWeather", "children": [outdoor]}


def crumb():
    # A bit of bread crust: a soft middle on a browner crust, flat on the ground.
    return {"name": "Crumb", "children": [
        no_shadow(box("Crust", (0, 0.015, 0), (0.14, 0.03, 0.09), "FunCrumbCrust")),
        no_shadow(box("Soft", (0.005, 0.03, 0), (0.11, 0.02, 0.07), "FunCrumb"))]}


# ---- the indoor set ------------------------------------------------------------------------

def room():
    W, D0, D1, H = 6.0, -4.0, 7.0, 3.6  # half width, front and back z, height
    kids = []
    for i in range(12):  # floor boards
        kids.append(box(f"Board{i}", (-W + 0.5 + i, -0.02, (D0 + D1) / 2), (1.0, 0.1, D1 - D0),
                        "FunFloor" if i % 2 else "FunFloorDark"))
    kids += [
        no_shadow(box("BackWall", (0, H / 2, D1), (2 * W, H, 0.2), "FunWallpaper")),
        no_shadow(box("LeftWall", (-W, H / 2, (D0 + D1) / 2), (0.2, H, D1 - D0), "FunWallpaper")),
        no_shadow(box("RightWall", (W, H / 2, (D0 + D1) / 2), (0.2, H, D1 - D0), "FunWallpaper")),
        no_shadow(box("Ceiling", (0, H, (D0 + D1) / 2), (2 * W, 0.1, D1 - D0), "FunSkirting")),
        box("SkirtBack", (0, 0.08, D1 - 0.12), (2 * W, 0.16, 0.04), "FunSkirting"),
        box("SkirtLeft", (-W + 0.12, 0.08, (D0 + D1) / 2), (0.04, 0.16, D1 - D0), "FunSkirting"),
        box("SkirtRight", (W - 0.12, 0.08, (D0 + D1) / 2), (0.04, 0.16, D1 - D0), "FunSkirting"),
        # The rug under the gull.
        box("RugEdge", (0, 0.035, 1.2), (3.6, 0.02, 2.6), "FunRugEdge"),
        box("Rug", (0, 0.05, 1.2), (3.3, 0.02, 2.3), "FunRug"),
        # The window the friend knocks on: sky behind glass, a frame and a sill.
        window_view(2.6, 2.0, D1 - 0.11),
        box("WindowTop", (2.6, 2.75, D1 - 0.13), (2.2, 0.1, 0.06), "FunFrame"),
        box("WindowBottom", (2.6, 1.25, D1 - 0.13), (2.2, 0.1, 0.06), "FunFrame"),
        box("WindowLeft", (1.55, 2.0, D1 - 0.13), (0.1, 1.6, 0.06), "FunFrame"),
        box("WindowRight", (3.65, 2.0, D1 - 0.13), (0.1, 1.6, 0.06), "FunFrame"),
        box("WindowBar", (2.6, 2.0, D1 - 0.13), (0.06, 1.4, 0.05), "FunFrame"),
        box("WindowCross", (2.6, 2.0, D1 - 0.13), (2.0, 0.06, 0.05), "FunFrame"),
        box("Sill", (2.6, 1.18, D1 - 0.3), (2.4, 0.08, 0.4), "FunSkirting"),
        # The sofa on the left.
        box("SofaSeat", (-3.2, 0.32, 5.6), (3.0, 0.45, 1.1), "FunSofa"),
        box("SofaBack", (-3.2, 0.8, 6.25), (3.0, 1.0, 0.3), "FunSofa"),
        box("SofaArmL", (-4.8, 0.55, 5.6), (0.3, 0.7, 1.2), "FunSofa"),
        box("SofaArmR", (-1.6, 0.55, 5.6), (0.3, 0.7, 1.2), "FunSofa"),
        obj("CushionA", (-3.9, 0.75, 5.75), rot=(-15, 10, 0), scale=(0.7, 0.5, 0.18), mesh="Cube", material="FunCushion"),
        obj("CushionB", (-2.5, 0.75, 5.75), rot=(-15, -8, 0), scale=(0.7, 0.5, 0.18), mesh="Cube", material="FunRug"),
        # A picture over the sofa.
        box("PictureFrame", (-3.2, 2.3, D1 - 0.12), (1.5, 1.0, 0.05), "FunFrame"),
        box("Picture", (-3.2, 2.3, D1 - 0.15), (1.3, 0.8, 0.03), "FunPicture"),
        obj("PictureSun", (-2.8, 2.45, D1 - 0.17), scale=(0.22, 0.22, 0.03), mesh="Sphere", material="FunPictureSun"),
        box("PictureSea", (-3.2, 2.05, D1 - 0.17), (1.3, 0.25, 0.02), "FunHutStripe"),
        # The bookshelf on the right wall.
        box("Shelf", (W - 0.3, 1.1, 3.2), (0.5, 2.2, 1.8), "FunWood"),
    ]
    books = ["FunBookRed", "FunBookBlue", "FunBookGreen", "FunCushion"]
    rnd = random.Random(7)
    for row, y in enumerate((0.55, 1.15, 1.75)):
        z = 2.45
        i = 0
        while z < 3.9:
            w = rnd.uniform(0.1, 0.18)
            h = rnd.uniform(0.34, 0.48)
            kids.append(box(f"Book{row}{i}", (W - 0.58, y + h / 2 - 0.2, z + w / 2), (0.06, h, w), books[(i + row) % 4]))
            z += w + 0.02
            i += 1
    kids += [
        # A side table with a lamp that glows.
        obj("TableTop", (3.4, 0.62, 3.2), scale=(0.9, 0.05, 0.9), mesh="Cylinder", material="FunWood"),
        obj("TableLeg", (3.4, 0.31, 3.2), scale=(0.08, 0.31, 0.08), mesh="Cylinder", material="FunWood"),
        obj("LampStand", (3.4, 0.85, 3.2), scale=(0.05, 0.22, 0.05), mesh="Cylinder", material="WorldMetal"),
        obj("LampShade", (3.4, 1.15, 3.2), scale=(0.4, 0.28, 0.4), mesh="Cylinder", material="FunShade"),
        obj("LampHalo", (3.4, 1.15, 3.2), scale=(0.75, 0.75, 0.75), mesh="Sphere", material="FunGlowHalo"),
        obj("LampLight", (3.4, 1.3, 3.2), components=[{"type": "PointLight", "color": "#FFD69A", "intensity": 1.2, "range": 4.5}]),
        # A plant by the window.
        obj("Pot", (4.9, 0.25, 5.9), scale=(0.5, 0.25, 0.5), mesh="Cylinder", material="FunPot"),
        obj("Leaves", (4.9, 0.9, 5.9), scale=(0.9, 1.0, 0.9), mesh="Sphere", material="FunLeaf"),
        obj("LeavesTop", (4.8, 1.45, 5.85), scale=(0.6, 0.7, 0.6), mesh="Sphere", material="FunLeaf"),
        # The fireplace on the left wall, with a fire that glows.
        box("Chimney", (-W + 0.35, 0.7, 1.6), (0.6, 1.4, 1.8), "FunBrick"),
        box("Mantel", (-W + 0.45, 1.45, 1.6), (0.8, 0.1, 2.0), "FunWood"),
        box("Hearth", (-W + 0.62, 0.45, 1.6), (0.1, 0.8, 1.0), "WorldBlack"),
        obj("Fire", (-W + 0.7, 0.35, 1.6), scale=(0.2, 0.35, 0.5), mesh="Sphere", material="FunFire"),
        obj("FireLight", (-W + 1.0, 0.5, 1.6), components=[{"type": "PointLight", "color": "#FF8A3C", "intensity": 1.4, "range": 3.5}]),
        # The door back out, in the back wall on the left.
        box("ExitDoor", (-0.6, 1.05, D1 - 0.11), (1.0, 2.1, 0.05), "WorldDoor"),
        box("ExitKnob", (-0.25, 1.05, D1 - 0.15), (0.08, 0.08, 0.05), "WorldMetal"),
        box("ExitMat", (-0.6, 0.035, D1 - 0.8), (1.2, 0.02, 0.7), "FunRugEdge"),
    ]
    return kids


def window_view(x, y, z):
    # The sky behind the glass follows the day and night outdoors.
    stars = [(-0.7, 0.45), (-0.35, 0.2), (0.1, 0.5), (0.75, 0.1), (-0.8, -0.1), (0.3, 0.15), (0.8, 0.52)]
    night = [box("Sky", (0, 0, 0), (2.0, 1.4, 0.02), "FunWindowNight"),
             obj("Moon", (0.45, 0.3, -0.015), scale=(0.32, 0.32, 0.02), mesh="Sphere", material="FunWindowMoon")]
    night += [box(f"Star{i}", (sx, sy, -0.015), (0.04, 0.04, 0.01), "FunWindowStar") for i, (sx, sy) in enumerate(stars)]
    return obj("WindowView", (x, y, z), components=[{"type": "NightWindow", "DayView": "./WindowView/Day",
                                                     "NightView": "./WindowView/Night"}],
               children=[box("Day", (0, 0, 0), (2.0, 1.4, 0.02), "FunWindowSky"),
                         obj("Night", (0, 0, -0.02), children=[no_shadow(b) for b in night], active=False)])


def footprint():
    # A gull's three-toed print, pressed flat; it goes by itself after a few seconds.
    toes = [no_shadow(obj(f"Toe{i}", (0.035 * math.sin(math.radians(a)), 0, 0.035 * math.cos(math.radians(a))),
                          rot=(0, a, 0), scale=(0.012, 0.003, 0.07), mesh="Cube",
                          material="FunFootprint")) for i, a in enumerate((-32, 0, 32))]
    return {"name": "Footprint", "components": [{"type": "Footprints", "stayForTime": 4}], "children": toes}


def fun_indoor():
    kids = room()
    kids += [
        # A warm room light: it shines when the sun is away (at night).
        obj("RoomLight", rot=(60, 30, 0), components=[{"type": "Light", "color": "#FFE2B8", "intensity": 0.55}]),
        obj("ExitZone", (-0.6, 0.6, 6.3), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.4, 0.8]}, {"type": "OutsideObject"}]),
        obj("InMark", (0.3, 0, 0.4)),
        obj("FlightStart", (-4.2, 2.6, 2.0)),
        obj("FlightStop", (-0.8, 2.9, 4.6)),
        obj("FlightWindow", (2.6, 2.0, 6.4)),
        obj("FlightLand", (3.4, 0.66, 3.2)),
        # The friend who wants to go out: it flies to the window and knocks until it is opened.
        obj("Friend", (-4.2, 2.6, 2.0), components=[
            {"type": "AudioSource"},
            {"type": "IndoorCutsceneManager", "startPos": "./FlightStart", "isPatrolling": True,
             "patrollingPoints": ["./FlightStop", "./FlightWindow", "./FlightLand"],
             "anim": {"path": "./Friend/Model", "component": "Animator"}, "windowhitSound": "sounds/knock.wav"}],
            children=[{"prefab": "Seagull", "name": "Model", "transform": {"scale": [1.2, 1.2, 1.2]},
                       "overrides": {".": {"components": {"Animator": {"boolStates": [
                           {"bool": "walk", "state": "walk"}, {"bool": "Fly", "state": "fly"}]}}}}}]),
    ]
    return {"name": "FunIndoor", "children": kids}


def main():
    for name, m in MATERIALS.items():
        (ROOT / "materials" / f"{name}.json").write_text(json.dumps(m) + "\n")
    header = "// Written by tools/make-fun-indoor.py; edit the script, not this file.\n"
    for name, data in (("FunWeather", fun_weather()), ("FunIndoor", fun_indoor()), ("Footprint", footprint()),
                       ("Crumb", crumb())):
        (ROOT / "prefabs" / f"{name}.json").write_text(header + json.dumps(data, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
