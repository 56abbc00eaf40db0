#!/usr/bin/env python3
"""Writes content/prefabs/FunActivities.json: what the main menu's fun-mode activities need in
the world around the gull (which stands at the origin facing -x, the menu camera behind it at
z -3.2 looking +z).

- the worm spot and the worm, the splash puddle, the mate and its spot, the hearts;
- five flight routes, one per flight activity. A route is a chain of waypoint zones, all hidden
  until the activity shows its first one; each zone's switch shows the next and hides itself,
  so a route's zones never fire outside its own flight and the landing zone at the gull's feet
  only appears once the gull has left. Every route ends in a landing zone just in front of the
  gull's spot, reached low from the -x side, so the gull comes down where it stood;
- the fish and where it starts, the frisbee with its thrower, the balloon, the child with food.

People and props use the art models when they are there (content/models/Kid.glb, Male.glb,
Fish.glb, Balloon.glb, Worm.glb, Sandwich.glb) and simple shapes otherwise. Run again after changing the layout; the
output is the same on every machine."""

import json
from pathlib import Path

import scenelib  # tools/, the folder of every generator, is on the import path

ROOT = Path(__file__).resolve().parent.parent / "content"
PREFAB = "FunActivities"


def have(model):
    return (ROOT / "models" / model).exists()


def obj(name, pos=(0, 0, 0), rot=None, scale=None, components=None, children=None, tag=None, active=None):
    return scenelib.obj(name, pos, rot, scale, components, children, tag, active)


def shape(name, mesh, material, pos=(0, 0, 0), scale=None, rot=None):
    return obj(name, pos, rot, scale, [{"type": "MeshRenderer", "mesh": mesh, "material": f"materials/{material}.json"}])


def here(path):
    return f"./{path}"


# ---- the routes ------------------------------------------------------------------------

LANDING = (0.45, 0.0, -0.07)  # past the gull's spot: the gull stops half a metre short of it, on its spot
APPROACH = (-1.8, 0.05, 0.3)  # low, from the -x side


def route(name, points, final_flag):
    """points: (name, position, marker flags) in flight order; the last is the landing zone.
    Returns the route's group; its first zone is the activity's Target."""
    zones = []
    names = [f"{name}{p[0]}" for p in points]
    for i, (pname, pos, flags) in enumerate(points):
        last = i == len(points) - 1
        zname = names[i]
        marker = {"type": "NextActivate"}
        if not last:
            marker["Target"] = here(f"{name}/{names[i + 1]}")
        for f in flags:
            marker[f] = True
        switch = {"type": "EnableDisableObjects",
                  "EnableObjects": [] if last else [here(f"{name}/{names[i + 1]}")],
                  "DisableObjects": [here(f"{name}/{zname}")]}
        extra = flags.get("switch") if isinstance(flags, dict) else None
        radius = 0.12 if last else 0.4
        comps = [{"type": "SphereCollider", "isTrigger": True, "radius": radius}, marker, switch]
        zones.append(obj(zname, pos, tag="FinalWayPoint" if last else "WayPoint", active=False, components=comps))
    if final_flag:
        zones[-1]["components"][1][final_flag] = True
    return obj(name, children=zones)


def scene_switch(group, zone):
    """The scene fills this zone's switch lists in full (they name objects on the gull); the
    prefab leaves them empty, as a list of references set here and again in the scene's
    overrides would be read twice."""
    for z in group["children"]:
        if z["name"] == zone:
            z["components"][2] = {"type": "EnableDisableObjects"}
    return group


def routes():
    tree = route("TreeRoute", [
        ("Up", (-1.0, 1.9, 1.2), {}),
        ("Sit", (-1.75, 2.45, 3.3), {"Sit": True}),
        ("Down", APPROACH, {}),
        ("Land", LANDING, {}),
    ], "Flyoff")
    fish = route("FishRoute", [
        ("Up", (1.5, 2.4, 2.5), {}),
        ("High", (4.4, 3.0, 7.0), {}),
        ("Pick", (0.5, 0.15, 9.5), {"AllowPick": True}),
        ("Back", APPROACH, {}),
        ("Land", LANDING, {}),
    ], "FishCaught")
    frisbee = route("FrisbeeRoute", [
        ("Up", (-0.4, 1.3, 1.2), {}),
        ("Catch", FRISBEE_STOP, {}),
        ("Back", APPROACH, {}),
        ("Land", LANDING, {}),
    ], "Frisbee")
    # The frisbee goes from the air into the beak where the gull meets it.
    # Where the gull meets the frisbee it goes from the air into the beak (FunGull/FrisbeeHeld);
    # the food goes from the child's hand into the beak, and back to the hand at the landing.
    scene_switch(frisbee, "FrisbeeRouteCatch")
    balloon = route("BalloonRoute", [
        ("Up", (0.3, 1.5, 1.0), {}),
        ("Hit", BALLOON_AT, {"DestroyBallon": True}),
        ("Back", APPROACH, {}),
        ("Land", LANDING, {}),
    ], "Flyoff")
    food = route("FoodRoute", [
        ("Up", (0.9, 1.4, 0.4), {}),
        ("Snatch", KID_HAND, {"SnatchFood": True}),
        ("Back", APPROACH, {}),
        ("Land", LANDING, {}),
    ], "Flyoff")
    scene_switch(food, "FoodRouteSnatch")
    scene_switch(food, "FoodRouteLand")
    return [tree, fish, frisbee, balloon, food]


# ---- the props --------------------------------------------------------------------------

# The frisbee leaves the thrower's hand and is stopped 2.32 s later: one push of
# FORCE (N, over one 0.02 s physics step, mass 1, no gravity) gives FORCE * 0.02 m/s.
FRISBEE_START = (-5.0, 1.15, 3.0)
FRISBEE_FORCE = (110.0, 4.0, 0.0)
FRISBEE_STOP = tuple(round(s + f * 0.02 * 2.32, 2) for s, f in zip(FRISBEE_START, FRISBEE_FORCE))
BALLOON_AT = (0.9, 2.2, 3.6)
KID_AT = (2.5, 0.0, 1.6)
KID_HAND = (2.2, 0.7, 1.6)


def in_place():
    if have("Worm.glb"):
        worm = obj("Worm", active=False, scale=(1.8, 1.8, 1.8), components=[
            {"type": "MeshRenderer", "model": "models/Worm.glb"},
            {"type": "Animator", "defaultState": "wiggle", "loopStates": ["wiggle"]}])
    else:
        worm = obj("Worm", active=False, children=[
            shape(f"Bit{i}", "Sphere", "FunWorm", (0, 0.03, -0.09 + i * 0.06),
                  (0.07, 0.06, 0.08)) for i in range(4)])
    splash = obj("Splash", active=False, children=[
        obj("Puddle", (0, 0.08, 0), scale=(1.9, 0.01, 1.9), components=[
            {"type": "MeshRenderer", "mesh": "Cylinder", "material": "materials/Water.json", "castShadows": False}]),
        obj("Drops", (0, 0.1, 0), (-90, 0, 0), components=[
            {"type": "ParticleEmitter", "kind": "Splash", "shape": "Cone", "coneAngle": 35, "rate": 70,
             "lifetime": 0.7, "speed": 2.6, "size": 0.09, "color": "#D8F0FF", "endColor": [0.8, 0.93, 1, 0],
             "gravity": 0.6, "maxParticles": 120}])])
    mate = {"prefab": "Seagull", "name": "Mate", "active": False,
            "transform": {"position": [-1.5, 0, 0.15], "rotation": [0, 90, 0], "scale": [1.5, 1.5, 1.5]},
            "overrides": {".": {"components": {"Animator": {
                "boolStates": [{"bool": "Dance", "state": "dance"}]}}}}}
    hearts = obj("Hearts", (-0.75, 1.0, 0.1), (-90, 0, 0), active=False, components=[
        {"type": "ParticleEmitter", "kind": "Hearts", "shape": "Cone", "coneAngle": 30, "rate": 9,
         "lifetime": 1.6, "speed": 0.8, "size": 0.22, "color": "#FF5A8C", "endColor": [1, 0.55, 0.75, 0],
         "maxParticles": 30}])
    return [
        # The thrown things land on this; the gull's own zone is a trigger and passes through.
        obj("Floor", (0, -0.5, 0), scale=(40, 1, 40), components=[{"type": "BoxCollider"}]),
        obj("WormSpot", (-0.78, 0, 0.02), (0, 30, 0)),
        worm,
        splash,
        mate,
        obj("MateSpot", (-1.45, 0, 0.15), (0, 90, 0)),
        hearts,
    ]


def person(name, model, pos, yaw, colour, extra=None, children=None):
    if have(model):
        comps = [{"type": "MeshRenderer", "model": f"models/{model}"},
                 {"type": "Animator", "defaultState": "idle", "loopStates": ["idle", "talk", "clap"]}]
        return obj(name, pos, (0, yaw, 0), components=comps + (extra or []), children=children)
    # A stand-in of shapes until the art is there; the animator still takes the bools.
    body = [shape("Body", "Capsule", colour, (0, 0.45, 0), (0.3, 0.3, 0.3)),
            shape("Head", "Sphere", "FunSkin", (0, 0.85, 0), (0.24, 0.24, 0.24))]
    return obj(name, pos, (0, yaw, 0), components=[{"type": "Animator"}] + (extra or []),
               children=body + (children or []))


def actors():
    fish_model = ([{"type": "MeshRenderer", "model": "models/Fish.glb"}] if have("Fish.glb") else [])
    fish_body = [] if fish_model else [
        shape("Body", "Sphere", "FunFish", (0, 0, 0), (0.18, 0.12, 0.42)),
        shape("Tail", "Cone", "FunFish", (0, 0, -0.26), (0.14, 0.16, 0.04), (90, 0, 0))]
    fish = obj("Fish", active=False, components=[
        {"type": "FishJumping", "Player": here("Fish/Model"), "AllowRepeate": False}],
        children=[obj("Model", scale=(1.6, 1.6, 1.6), components=fish_model or None, children=fish_body or None)])
    frisbee = obj("Frisbee", FRISBEE_START, active=False, components=[
        {"type": "MeshRenderer", "mesh": "Cylinder", "material": "materials/FunFrisbee.json"},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.2},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1},
        {"type": "FrisbeeWorking", "ThrowForceinX": FRISBEE_FORCE[0], "ThrowForceinY": FRISBEE_FORCE[1],
         "ThrowForceinZ": FRISBEE_FORCE[2], "Target": here("Thrower")}],
        scale=(0.34, 0.02, 0.34))
    balloon_parts = ([{"type": "MeshRenderer", "model": "models/Balloon.glb"}] if have("Balloon.glb") else None)
    balloon = obj("Balloon", (BALLOON_AT[0], BALLOON_AT[1] - 0.6, BALLOON_AT[2]), active=False,
                  components=balloon_parts,
                  children=None if balloon_parts else [
                      shape("Skin", "Sphere", "WorldBalloonRed", (0, 0.75, 0), (0.5, 0.6, 0.5)),
                      shape("String", "Cylinder", "WorldBlack", (0, 0.2, 0), (0.01, 0.25, 0.01))])
    if have("Sandwich.glb"):
        food = obj("Food", (-0.3, 0.68, 0), components=[{"type": "MeshRenderer", "model": "models/Sandwich.glb"}])
    else:
        food = shape("Food", "Capsule", "FunBun", (-0.3, 0.7, 0), (0.09, 0.07, 0.09), (0, 0, 90))
    kid = person("Kid", "Kid.glb", KID_AT, -90, "FunShirt", children=[food])
    kid["components"][-1 if not have("Kid.glb") else 1].setdefault(
        "boolStates", [{"bool": "Waving", "state": "clap"}])
    thrower = person("Thrower", "Male.glb", (-5.4, 0, 3.0), 90, "FunJacket")
    return [
        obj("FishStart", (4.2, -0.05, 9.5), (0, -90, 0)),
        fish,
        obj("FrisbeeSpot", FRISBEE_START),
        frisbee,
        thrower,
        balloon,
        obj("BalloonBurst", BALLOON_AT),
        kid,
    ]


MATERIALS = {"FunWorm": "#E88A9A", "FunFish": "#6FA8C8", "FunFrisbee": "#F2762E", "FunBun": "#E2A45A",
             "FunShirt": "#F2C230", "FunJacket": "#3F7F9F", "FunSkin": "#F1C8A4"}


def throwable(name, mesh, material, scale):
    return obj(name, tag="HitObj", scale=scale, components=[
        {"type": "MeshRenderer", "mesh": mesh, "material": f"materials/{material}.json"},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "Rigidbody", "mass": 0.7}])


def water_shot():
    return obj("FunWaterShot", components=[
        {"type": "BulletStatusC", "speed": 7, "lifetime": 1.2},
        {"type": "MeshRenderer", "mesh": "Sphere", "material": "materials/Water.json"},
        {"type": "ParticleEmitter", "kind": "Splash", "shape": "Sphere", "shapeSize": [0.1, 0.1, 0.1], "rate": 60,
         "lifetime": 0.5, "speed": 0.4, "size": 0.07, "color": "#CFEFFF", "endColor": [0.8, 0.93, 1, 0],
         "gravity": 0.4, "maxParticles": 60}], scale=(0.22, 0.22, 0.22))


def write_prefab(root, what):
    text = f"// Written by tools/make-fun-world.py: {what}.\n" + json.dumps(root, indent=1) + "\n"
    (ROOT / "prefabs" / f"{root['name']}.json").write_text(text)


def main():
    for name, colour in MATERIALS.items():
        (ROOT / "materials" / f"{name}.json").write_text(json.dumps({"color": colour}) + "\n")
    write_prefab(obj(PREFAB, children=in_place() + actors() + routes()),
                 "the fun-mode activities' world around the menu gull")
    write_prefab(throwable("FunThrowBall", "Sphere", "FunFrisbee", (0.26, 0.26, 0.26)), "a ball thrown at the menu gull")
    write_prefab(throwable("FunThrowShoe", "Cube", "FunJacket", (0.3, 0.14, 0.16)), "a shoe thrown at the menu gull")
    write_prefab(water_shot(), "the menu gull's water shot")
    (ROOT / "anims" / "eat.json").write_text(json.dumps({"name": "eat", "length": 1.0}) + "\n")
    (ROOT / "anims" / "attack.json").write_text(json.dumps({"name": "attack", "length": 0.8}) + "\n")


if __name__ == "__main__":
    main()
