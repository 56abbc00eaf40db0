#!/usr/bin/env python3
"""Writes content/prefabs/Levels.json: for every level index 0..24 a "Level<i>" with its
"Zone" (the level's trigger zones and targets, woken by the mission manager when the level
runs) and its "Start" (where the gull starts). Also the balloon burst effect
content/prefabs/BalloonPop.json. Places refer to the world of tools/make-world.py."""

import json
import math
from pathlib import Path

import scenelib  # tools/, the folder of every generator, is on the import path

ROOT = Path(__file__).resolve().parent.parent / "content"


def mat(name):
    return f"materials/World{name}.json"


def obj(name, pos=(0, 0, 0), rot=None, scale=None, mesh=None, material=None, children=None, tag=None,
        components=None, active=None):
    return scenelib.obj(name, pos, rot, scale, components, children, tag, active, mesh, mesh and mat(material))


def marker(colour, size=1.0, active=True):
    m = {"type": "MinimapMarker", "iconColor": colour, "iconSize": size}
    if not active:
        m["enabled"] = False
    return m


def sphere_zone(radius):
    return {"type": "SphereCollider", "isTrigger": True, "radius": radius}


def box_zone(size):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size)}


def spin(seconds=2.0):
    return {"type": "Tween", "id": "spin", "kind": "Rotate", "from": [0, 0, 0], "to": [0, 360, 0],
            "duration": seconds, "loop": "Loop", "playOnStart": True}


def bob(height, seconds, start):
    return {"type": "Tween", "id": "bob", "kind": "Move", "from": list(start),
            "to": [start[0], start[1] + height, start[2]], "duration": seconds, "ease": "InOutSine",
            "loop": "PingPong", "playOnStart": True}


def switch(enable=(), disable=(), success=False, event=None):
    s = {"type": "EnableDisableObjects", "EnableObjects": list(enable), "DisableObjects": list(disable)}
    if success:
        s["Success"] = True
    if event:
        s["trighrevent"] = event
    return s


# ---- targets ---------------------------------------------------------------------------


def worm(name, pos, yaw):
    # A fat pink worm wriggling out of a mound of soil: big enough to spot from the gull's view.
    segs = [obj(f"Seg{k}", (k * 0.2 - 0.3, 0.13 + 0.06 * (k % 2), 0.08 * math.sin(k * 1.6)),
                scale=(0.22, 0.19, 0.19), mesh="Sphere", material="Worm") for k in range(5)]
    segs.append(obj("Soil", (0.1, 0.04, 0.05), scale=(1.3, 0.18, 1.0), mesh="Sphere", material="NestDark"))
    return obj(name, pos, (0, yaw, 0), tag="Worm", children=segs,
               components=[sphere_zone(1.1), marker("#E58C9A", 0.8)])


def crab(name, pos, yaw, sweep):
    body = [obj("Shell", (0, 0.16, 0), scale=(0.55, 0.22, 0.4), mesh="Sphere", material="Crab"),
            obj("ClawL", (-0.36, 0.14, 0.22), scale=(0.18, 0.12, 0.14), mesh="Sphere", material="Crab"),
            obj("ClawR", (0.36, 0.14, 0.22), scale=(0.18, 0.12, 0.14), mesh="Sphere", material="Crab"),
            obj("EyeL", (-0.08, 0.3, 0.14), scale=(0.05, 0.08, 0.05), mesh="Sphere", material="Black"),
            obj("EyeR", (0.08, 0.3, 0.14), scale=(0.05, 0.08, 0.05), mesh="Sphere", material="Black")]
    for k in range(3):
        for side in (-1, 1):
            body.append(obj(f"Leg{k}{'L' if side < 0 else 'R'}", (side * 0.3, 0.06, -0.1 + k * 0.12),
                            rot=(0, 0, side * 30), scale=(0.3, 0.03, 0.03), mesh="Cube", material="Crab"))
    # A crab scuttles sideways to and fro between the deckchairs.
    rad = math.radians(yaw)
    end = (pos[0] + sweep * math.cos(rad), pos[1], pos[2] - sweep * math.sin(rad))
    return obj(name, pos, (0, yaw, 0), tag="Worm", children=body, components=[
        sphere_zone(1.3), marker("#E0553A", 0.8),
        {"type": "Tween", "id": "scuttle", "kind": "Move", "from": list(pos), "to": [round(v, 3) for v in end],
         "duration": 3.5, "ease": "InOutSine", "loop": "PingPong", "playOnStart": True}])


def coin(name, pos):
    face = obj("Face", rot=(90, 0, 0), scale=(0.7, 0.06, 0.7), mesh="Cylinder", material="Coin")
    return obj(name, pos, tag="Coin", components=[sphere_zone(0.9), marker("#F5C542", 0.7)],
               children=[obj("Spin", components=[spin()], children=[face])])


def balloon(name, pos, tie, colour):
    # The first child is the balloon itself: the burst appears where it is.
    dx, dy, dz = tie[0] - pos[0], tie[1] - pos[1], tie[2] - pos[2]
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    pitch = math.degrees(math.atan2(math.hypot(dx, dz), -dy))
    yaw = math.degrees(math.atan2(dx, dz))
    return obj(name, pos, tag="DestroyBallon", components=[sphere_zone(1.6), marker("#FF6F91", 0.8)], children=[
        obj("Balloon", (0, 0, 0), scale=(1.1, 1.35, 1.1), mesh="Sphere", material=colour,
            components=[bob(0.35, 1.6, (0, 0, 0))]),
        obj("Knot", (0, -0.72, 0), scale=(0.14, 0.14, 0.14), mesh="Cone", material=colour),
        obj("String", (0, -0.72, 0), rot=(0, yaw, 0), children=[
            obj("Line", rot=(180 - pitch, 0, 0), children=[
                obj("Thread", (0, length / 2, 0), scale=(0.03, length / 2, 0.03), mesh="Cylinder",
                    material="White")])]),
    ])


def bottle(name, pos, colour, glass=False):
    if glass:
        # A drinking glass: a short wide cup with a little left in it.
        return obj(name, pos, scale=(0.34, 0.32, 0.34), mesh="Cylinder", material="Glass", tag="DesObj",
                   components=[sphere_zone(4.4), marker("#BFE3EE", 0.6, active=False)],
                   children=[obj("Drink", (0, -0.4, 0), scale=(0.9, 0.5, 0.9), mesh="Cylinder", material=colour)])
    return obj(name, pos, scale=(0.26, 0.38, 0.26), mesh="Cylinder", material=colour, tag="DesObj",
               components=[sphere_zone(3.95), marker("#3E8E5A", 0.6, active=False)],
               children=[obj("Neck", (0, 1.35, 0), scale=(0.45, 0.4, 0.45), mesh="Cylinder", material=colour),
                         obj("Label", (0, 0, 0), scale=(1.04, 0.45, 1.04), mesh="Cylinder", material="White")])


def net(name, pos, size, yaw=0):
    # A fishing net hung to dry: touching it means the gull is caught.
    w, h = size
    strands = [obj(f"V{k}", (-w / 2 + w * k / 6, 0, 0), scale=(0.05, h, 0.05), mesh="Cube", material="Net")
               for k in range(7)]
    strands += [obj(f"H{k}", (0, -h / 2 + h * k / 5, 0), scale=(w, 0.05, 0.05), mesh="Cube", material="Net")
                for k in range(6)]
    strands += [obj("FloatL", (-w / 2, h / 2, 0), scale=(0.3, 0.3, 0.3), mesh="Sphere", material="Orange"),
                obj("FloatR", (w / 2, h / 2, 0), scale=(0.3, 0.3, 0.3), mesh="Sphere", material="Orange")]
    return obj(name, pos, (0, yaw, 0), tag="Caught", components=[box_zone((w, h, 1.2)), marker("#D93B3B", 0.8)],
               children=strands)


GULL_HALF_HEIGHT = 0.62  # the rig's capsule centre stands this far above its feet


def start(pos, yaw):
    # Poses below give the feet; the rig's root is the capsule's centre.
    return obj("Start", (pos[0], pos[1] + GULL_HALF_HEIGHT, pos[2]), (0, yaw, 0))


def pointer(scale=None):
    """A yellow arrow bobbing over a goal, pointing down at it; it goes when the goal does. Under a
    scaled goal it undoes the scale, so every pointer looks the same."""
    sx, sy, sz = scale or (1, 1, 1)
    lo, hi = [0, 1.8 / sy, 0], [0, 2.4 / sy, 0]
    return obj("Pointer", lo, scale=(1 / sx, 1 / sy, 1 / sz), components=[
        {"type": "Pointer", "initPosition": lo, "finalPosition": hi}], children=[
        obj("Head", rot=(180, 0, 0), scale=(0.5, 0.55, 0.5), mesh="Cone", material="Yellow"),
        obj("Shaft", (0, 0.55, 0), scale=(0.18, 0.35, 0.18), mesh="Cylinder", material="Yellow")])


# Each level's first goal, by its path in the level's zone: it carries the guidance pointer.
FIRST_GOAL = {0: "Worm", 1: "Stall", 3: "Mate/Meet", 4: "Ballon", 5: "Chick/Found", 6: "Hat", 7: "TalkPoint",
              8: "Present", 9: "Hello", 11: "Fish", 12: "Coin", 13: "Shell", 14: "Crab", 15: "Bottles/Bottle",
              16: "Parked", 17: "LitterBag", 18: "Coin", 19: "Home", 20: "Boat/Mark", 21: "Coin", 22: "Fish", 23: "Home",
              24: "Coin"}


# Goals that come after a level's many goals of one kind, for its guide.
THEN_GOAL = {12: ["Ferry"], 18: ["Home"], 21: ["Buoy"]}
# Goals that move: each carries its own pointer (the shopkeeper walks off, the dolphin swims).
MOVING_GOALS = {1: ["ShopKeeper"], 21: ["Dolphin/RideMe"]}
# Where a pick leads on to a drop, the drop (shown once the pick is done) carries a pointer too.
DROP_GOALS = {11: ["Nest"], 13: ["Mate/Drop"], 17: ["Bin"]}


def guide(names, at):
    """Where a level has many goals of a kind, one pointer goes from the nearest left to the next.
    It starts over the first one, where it is seen before it first moves."""
    arrow = pointer()
    arrow["components"].append(marker("#FFC933", 1.6))  # the goal it shows, larger on the minimap
    return obj("Guide", tuple(at), components=[{"type": "GoalGuide", "goalNames": names, "height": 0.0}],
               children=[arrow])


def add_pointer(children, path, then=()):
    head, _, rest = path.partition("/")
    goal = next(c for c in children if c.get("name") == head)
    if rest:
        return add_pointer(goal["children"], rest, then)
    if sum(1 for c in children if c.get("name") == head) > 1:
        children.append(guide([head] + list(then), goal["transform"].get("position", (0, 0, 0))))
        return
    goal.setdefault("children", []).append(pointer(goal["transform"].get("scale")))


def level(i, zone_children, start_pose):
    if i in FIRST_GOAL:
        add_pointer(zone_children, FIRST_GOAL[i], THEN_GOAL.get(i, ()))
    for name in DROP_GOALS.get(i, ()):
        add_pointer(zone_children, name)
    for name in MOVING_GOALS.get(i, ()):
        add_pointer(zone_children, name)
    return obj(f"Level{i}", children=[
        obj("Zone", active=False, children=zone_children),
        start(*start_pose),
    ])


# ---- the levels --------------------------------------------------------------------------

NEST = ((-80, 18.2, -21), 0)  # cliff top, looking at the nest
SQUARE = ((0, 0.08, -28), 180)
BEACH = ((0, 0.05, 24), 0)
PIER = ((40, 2.0, 36), 0)


def call(target, component, op):
    return {"target": target, "component": component, "op": op}


def walker(name, pos, yaw, model, first_point, speed=2.0, level=None):
    """A person the level sets walking (levelobjects): the walker waits switched off until then;
    its Animator plays walk while it moves and claps when told."""
    z = f"./Level{level}/Zone"
    return obj(name, pos, (0, yaw, 0), components=[
        {"type": "MeshRenderer", "model": model},
        {"type": "Animator", "defaultState": "idle", "loopStates": ["idle", "walk", "clap"],
         "boolStates": [{"bool": "walk", "state": "walk"}, {"bool": "Clap", "state": "clap"}]},
        sphere_zone(0.5),
        {"type": "patrolling", "Target": f"{z}/{first_point}", "Speed": speed, "Anim": f"{z}/{name}",
         "walkBool": "walk", "enabled": False}])


def stop(name, pos):
    # At the walker's feet: it walks straight at its point, so a raised one would lift it.
    return obj(name, pos, tag="FinalWayPoint", components=[sphere_zone(0.5)])


def mate(name, pos, yaw, scale=1.6, components=None, children=()):
    return obj(name, pos, (0, yaw, 0), components=components, children=[
        {"prefab": "Seagull", "name": "Gull", "transform": {"scale": [scale, scale, scale]}}] + list(children))


# Level 0's worms, all over the cliff top: one in sight of the start, the others behind the
# bushes, by the lighthouse, round the keeper's cottage and out under the pines.
LEVEL0_WORMS = [((-86, -17), 30), ((-99.5, -5.5), 120), ((-106, -15), 200), ((-104, -62), 80),
                ((-91, -46.5), 160), ((-70.5, -33), 250)]


def level0():
    return [worm("Worm", (x, 18.22, z), yaw) for (x, z), yaw in LEVEL0_WORMS]


def level4():
    # Party balloons got away all over the town: two still tied (the blue house by the start, the
    # bell tower's belfry), two loose high over the far corners (the backstreets, the seafront
    # roofs by the cliff) and one drifting up and down the east lane on the breeze, to be chased.
    # All float above every roof and clear of the tower's sides, so the sky between any two is
    # open; the belfry's wants a steady hover by the tower's face.
    cols = ["BalloonRed", "BalloonYellow", "BalloonBlue", "BalloonGreen", "BalloonPink"]
    spots = [((-21, 15, -44), (-21, 11.0, -44)),     # the blue house's ridge
             ((0, 21.5, -66.8), (0, 19.0, -69.2)),   # the belfry's front
             ((-46, 17, -84), (-46, 15.2, -84)),     # loose over the backstreets
             ((-52, 16, -2), (-52, 14.2, -2))]       # loose over the seafront by the cliff
    out = [balloon("Ballon", p, tie, cols[k]) for k, (p, tie) in enumerate(spots)]
    drift_from, drift_to = (49, 15, -24), (49, 17, -82)
    drifter = balloon("Ballon", drift_from, (49, 13.2, -24), cols[4])
    drifter["components"].append({"type": "Tween", "id": "drift", "kind": "Move", "from": list(drift_from),
                                  "to": list(drift_to), "duration": 16, "ease": "InOutSine", "loop": "PingPong",
                                  "playOnStart": True})
    return out + [drifter]


NEST_DROP = (-80, 19.0, -12)  # the nest's hollow on the cliff top


def enemy(prefab, name, pos, yaw, active=True):
    # The art's enemy (model, hit and flee clips, its cry) sitting still where the level puts it.
    e = {"prefab": prefab, "name": name, "transform": {"position": list(pos), "rotation": [0, yaw, 0]},
         "overrides": {".": {"components": {"EnemyController": {"isPatrolling": False}}}}}
    if not active:
        e["active"] = False
    return e


# The cat's prowl round the cliff top, clear of the bushes, stones and pines: it sets off from
# the far corner among the pines, out of sight of the nest, and circles the whole meadow, back by
# the nest's east side and out again past the keeper's cottage. The play scene gives the cat
# these points.
LEVEL2_PROWL = [(-106, -84), (-96, -78), (-84, -76), (-70, -62), (-68, -40), (-66, -20), (-82, -28), (-98, -30),
                (-106, -44), (-104, -62)]


def level2():
    # The cat prowls the cliff top round the nest; five pecks and it runs off. Its pointer rides
    # with it.
    cat_at = (LEVEL2_PROWL[0][0], 18.2, LEVEL2_PROWL[0][1])
    cat = enemy("EnemyCat", "Cat", cat_at, 180)
    cat["overrides"]["."]["components"]["EnemyController"].update(
        {"isPatrolling": True, "maxHealth": 5, "countHits": True})
    cat["children"] = [obj("CatPointer", (0, -0.6, 0), children=[pointer()])]
    prowl = obj("Prowl", children=[obj(f"P{k}", (x, 18.2, z)) for k, (x, z) in enumerate(LEVEL2_PROWL)])
    return [cat, prowl]


# Where level 5's crow struts round the nest, pecking about: the play scene gives it these points.
LEVEL5_STRUT = [(-76, -14), (-76.5, -8.5), (-83.5, -8), (-85, -14.5), (-80.5, -18.5)]


def level5():
    # The chick has strayed right across the town: it sits on the one flat roof of the east lane,
    # tucked by the water tank among the cottages' ridges. Met, it follows the gull home, and a
    # crow struts round the nest, to be pecked three times and chased off; its label counts them.
    chick = mate("Chick", (39.6, 5.62, -60.3), 250, 0.7, components=[
        {"type": "FollowTarget", "enabled": False, "offset": [-0.9, 0, -0.9]}], children=[
        obj("Found", (0, 0.6, 0), tag="child", components=[
            sphere_zone(1.6), marker("#FFFFFF", 1.0),
            switch(disable=["./Level5/Zone/Chick/Found"])])])
    crow = enemy("EnemyCrow", "Crow", (LEVEL5_STRUT[0][0], 18.2, LEVEL5_STRUT[0][1]), 220, active=False)
    crow["overrides"]["."]["components"]["EnemyController"].update({"isPatrolling": True, "countHits": True})
    crow["children"] = [obj("CrowPointer", (0, -0.6, 0), children=[pointer()])]
    strut = obj("Strut", children=[obj(f"P{k}", (x, 18.2, z)) for k, (x, z) in enumerate(LEVEL5_STRUT)])
    return [chick, crow, strut]


def level3():
    # Your mate waits up on the lighthouse's gallery, a climb into the gale; she follows once met
    # and shows the key she spotted on the bell tower's belfry, over the town, then home to the nest.
    ally = mate("Mate", (-102.8, 34.25, -2.5), 115, components=[
        {"type": "FollowTarget", "enabled": False, "offset": [1.2, 0, -1.2]}],
        children=[obj("Meet", (0, 0.8, 0), tag="Ally", components=[
            sphere_zone(2.0), marker("#FFFFFF", 1.0),
            switch(disable=["./Level3/Zone/Mate/Meet"])])])
    # On the belfry's front ledge, under the spire: seen from the square, reached by a hover.
    key = obj("KeyPoint", (0, 19.15, -69.9), tag="Pick", active=False, components=[
        sphere_zone(1.4), marker("#F5C542", 0.9),
        switch(enable=["./Level3/Zone/Nest"], disable=["./Level3/Zone/KeyPoint"])], children=[
        obj("Ring", (0, 0.15, 0), rot=(90, 0, 0), scale=(0.3, 0.05, 0.3), mesh="Cylinder", material="Yellow"),
        obj("Blade", (0.35, 0.15, 0), scale=(0.45, 0.06, 0.1), mesh="Cube", material="Yellow"),
        pointer()])
    # Its pointer floats a little above the one other levels show over the same nest.
    nest = obj("Nest", NEST_DROP, tag="DropFinal", active=False, components=[
        sphere_zone(2.2), marker("#7CD65A", 1.1), switch(success=True)],
        children=[obj("Lift", (0, 0.07, 0), children=[pointer()])])
    # The gale off the sea: gusts push a flying gull inland and along the coast.
    gale = obj("Gale", components=[{"type": "Gust", "wind": [2.0, 0, -4.5], "calm": 0.3, "gustSeconds": 5.0}])
    return [ally, key, nest, gale]


def level7():
    # The old fisherman on the square's bench: sit with him, then take the snack he leaves.
    seat = obj("Seat", (5, 0.55, -35), (0, 90, 0))
    fisher = obj("Fisherman", (6.2, 0.08, -35), (0, -90, 0), components=[
        {"type": "MeshRenderer", "model": "models/Fisherman.glb"},
        {"type": "Animator", "defaultState": "talk", "loopStates": ["talk"]}])
    sit = {"type": "SitPlayer", "SitPosition": "./Level7/Zone/Seat", "Statement": "He left you a snack!"}
    talk = obj("TalkPoint", (5, 0.6, -35), tag="Pick", components=[
        sphere_zone(1.6), marker("#FFFFFF", 1.0), sit,
        switch(event=[call("./Level7/Zone/Seat", "SitPlayer", "Execute")])])
    # SitPlayer's sequence must outlive the talk point, which the level hides: it runs on the seat.
    talk["components"].remove(sit)
    seat["components"] = [sit]
    snack = obj("PickPoint", (3, 0.1, -37), tag="Pick", active=False, components=[
        sphere_zone(1.4), marker("#F5C542", 0.9), switch(enable=["./Level7/Zone/Home"], disable=["./Level7/Zone/PickPoint"])],
        children=[obj("Bun", (0, 0.12, 0), scale=(0.4, 0.2, 0.3), mesh="Sphere", material="Orange")])
    home = obj("Home", (-80, 19.2, -12), tag="Home", active=False, components=[sphere_zone(2.0), marker("#7CD65A", 1.2)])
    # The film director strolls over to watch once the gull has sat down.
    director = walker("Director", (16, 0.08, -26), -120, "models/Director.glb", "DirectorStop", 1.8, level=7)
    return [seat, fisher, talk, snack, home, director, stop("DirectorStop", (8.5, 0.08, -32))]


def level10():
    # The gull has snatched the boy's sandwich and flies off with it; he throws stones after it,
    # each aimed where the gull is: drifting aside dodges it. Three misses and he gives up.
    # The play scene points the boy at the sandwich (an override there).
    boy = {"prefab": "SnatchBoy", "name": "Boy", "transform": {"position": [0, 0.05, 34], "rotation": [0, 180, 0]}}
    sandwich = obj("Sandwich", (0, 1.2, 26), active=False, children=[
        obj("Bread", scale=(0.4, 0.12, 0.3), mesh="Cube", material="Orange")])
    # Where the manager's respawn would put a crow (it lives on the manager object).
    perches = [obj("Perch%d" % k, p, (0, 180, 0)) for k, p in enumerate([(-7, 3.5, 30), (7, 3.5, 30)])]
    return [boy, sandwich] + perches


def level11():
    # The fisherman keeps his bucket at the pier head and walks the deck up and down all day:
    # come within his reach and he throws the stone in his hand, and his "Caught" zone ends the
    # level. The gull gets past him high up or out over the water, and lands by the bucket while
    # his back is turned.
    z = "./Level11/Zone"
    fisher = {"prefab": "StoneThrower", "name": "Fisherman",
              "transform": {"position": [39, 2.0, 72], "rotation": [0, 0, 0]}}  # his first point: the play scene
    # Each end of his beat sends him back to the other; the points sit at his feet.
    beat = obj("Beat", children=[
        obj("P0", (39, 2.0, 120), tag="WayPoint", components=[
            sphere_zone(1.0), {"type": "NextActivate", "Target": f"{z}/Beat/P1"}]),
        obj("P1", (39, 2.0, 66), tag="WayPoint", components=[
            sphere_zone(1.0), {"type": "NextActivate", "Target": f"{z}/Beat/P0"}])])
    bucket = obj("Fish", (44, 2.1, 138.5), tag="Pick", components=[
        sphere_zone(1.3), marker("#BFE3EE", 0.9), switch(enable=["./Level11/Zone/Nest"], disable=["./Level11/Zone/Fish"])],
        children=[obj("Bucket", (0, 0.25, 0), scale=(0.5, 0.25, 0.5), mesh="Cylinder", material="Blue"),
                  obj("Tail", (0, 0.55, 0), rot=(0, 0, 30), scale=(0.1, 0.25, 0.2), mesh="Cube", material="Glass")])
    nest = obj("Nest", NEST_DROP, tag="DropFinal", active=False, components=[
        sphere_zone(2.2), marker("#7CD65A", 1.1), switch(success=True)])
    return [fisher, beat, bucket, nest]


def scrap(name, pos, yaw=0):
    """A fish and a crust bobbing on the water where the boat passed: a silver fish the length of
    the gull, an orange crust, a ring of foam round them and a red float on a stick, so a scrap
    reads from the gull's usual height on a phone."""
    fish = [obj("Body", (0, 0.12, 0), scale=(0.55, 0.4, 1.3), mesh="Sphere", material="Scrap"),
            obj("Tail", (0, 0.14, -0.75), rot=(0, 0, 45), scale=(0.06, 0.45, 0.45), mesh="Cube", material="Scrap"),
            obj("Eye", (0.2, 0.2, 0.45), scale=(0.1, 0.1, 0.1), mesh="Sphere", material="Black"),
            obj("Crust", (0.7, 0.06, 0.35), rot=(0, 30, 0), scale=(0.6, 0.16, 0.4), mesh="Cube", material="Orange")]
    flag = [obj("Stick", (-0.8, 0.6, 0), scale=(0.05, 0.6, 0.05), mesh="Cylinder", material="White"),
            obj("Float", (-0.8, 1.25, 0), scale=(0.35, 0.35, 0.35), mesh="Sphere", material="Red")]
    return obj(name, pos, (0, yaw, 0), tag="Worm", components=[sphere_zone(1.8), marker("#FF8A3D", 1.0)], children=[
        obj("Foam", (0, -0.02, 0), scale=(2.6, 0.01, 2.6), mesh="Cylinder", material="Foam"),
        obj("Bits", components=[bob(0.18, 1.3, (0, 0, 0))], children=fish + flag)])


# Level 20's boat: a loop out round the sea rocks, behind the far rock, past the red sailboat and
# back by the ferry. At each drop point (x, z) it throws a scrap overboard at the spot given.
LEVEL20_START = (64, 84)
LEVEL20_DROPS = [((104, 100), (101, 96)), ((134, 148), (130, 158)), ((98, 190), (104, 192)),
                 ((66, 164), (62, 170))]


def level20():
    # The fishing boat chugs its loop and throws a scrap overboard at each drop point; each scrap
    # drifts on the swell where it fell, one behind a rock, so the gull follows the boat, watches
    # for the splash and comes down low to eat it.
    z = "./Level20/Zone"
    y = -0.2
    drops = [obj(f"Drop{k}", (p[0], y, p[1]), tag="WayPoint", components=[
        sphere_zone(0.5), {"type": "NextActivate", "Target": f"{z}/Drop{k + 1}" if k < 3 else f"{z}/BoatEnd"},
        switch(enable=[f"{z}/Scrap{k}"])]) for k, (p, _) in enumerate(LEVEL20_DROPS)]
    # The loop closes at the start, where the boat is set back on its first heading.
    end = obj("BoatEnd", (LEVEL20_START[0], y, LEVEL20_START[1]), tag="WayPoint", components=[
        sphere_zone(0.5), {"type": "NextActivate", "Target": f"{z}/Drop0"},
        {"type": "ResetBoatPostion", "Boat": f"{z}/Boat", "BoatStartPosition": f"{z}/BoatStart"}])
    first = LEVEL20_DROPS[0][0]
    heading = math.degrees(math.atan2(first[0] - LEVEL20_START[0], first[1] - LEVEL20_START[1]))
    boat = obj("Boat", (LEVEL20_START[0], y, LEVEL20_START[1]), (0, heading, 0), tag="Boat", components=[
        sphere_zone(0.5), marker("#FFFFFF", 1.2),
        {"type": "patrolling", "Target": f"{z}/Drop0", "Speed": 3, "moving": True}],
        children=[obj("Model", components=[{"type": "MeshRenderer", "model": "models/FishingBoat.glb"}]),
                  obj("Mark", (0, 4.5, 0))])
    # Each scrap starts hidden, carries its own arrow once thrown and drifts a little to and fro.
    scraps = []
    for k, (_, at) in enumerate(LEVEL20_DROPS):
        s = scrap(f"Scrap{k}", (at[0], -0.1, at[1]), 60 * k + 20)
        s["active"] = False
        s["children"].append(pointer())
        s["components"].append({"type": "Tween", "id": "drift", "kind": "Move", "from": [at[0], -0.1, at[1]],
                                "to": [at[0] + 2.5, -0.1, at[1] + 1.5], "duration": 4.0, "ease": "InOutSine",
                                "loop": "PingPong", "playOnStart": True})
        scraps.append(s)
    return [obj("BoatStart", (LEVEL20_START[0], y, LEVEL20_START[1]), (0, heading, 0)), boat, end] + drops + scraps


def costume(i, walk_from, booth, first_picks, way=(), stop_y=0.6):
    """The shopkeeper walks from his shop to the costume booth once the level's first picks are
    done, by the corners of `way`, and opens it; at the booth the gull changes behind a white
    flash, then flies home to the nest."""
    z = f"./Level{i}/Zone"
    corners = [obj(f"Way{k}", p, tag="WayPoint", components=[
        sphere_zone(0.8), {"type": "NextActivate", "Target": f"{z}/Way{k + 1}" if k + 1 < len(way) else f"{z}/BoothStop"}])
        for k, p in enumerate(way)]
    keeper = obj("ShopKeeper", walk_from, (0, 180, 0), components=[
        sphere_zone(0.5), {"type": "patrolling", "Target": f"{z}/Way0" if way else f"{z}/BoothStop", "Speed": 2.5,
                           "enabled": False},
        {"type": "Target"}], children=[obj("Model", components=[{"type": "MeshRenderer", "model": "models/Shopkeeper.glb"}])])
    # The level's step wakes the stop; the booth opens (its point shows) when he gets there, so
    # the gull has to follow him rather than wait at the booth.
    stop = obj("BoothStop", (booth[0] + 1.8, stop_y, booth[2]), tag="FinalWayPoint", active=False,
               components=[sphere_zone(0.8), switch(enable=[f"{z}/ClothPoint"])])
    tent = obj("Booth", booth, components=[
        {"type": "ChangeCloth", "WhiteScreen": f"{z}/Fade/WhiteScreen", "PlayerPosition": f"{z}/Booth/Spot",
         "isSuccess": True}], children=[
        obj("Back", (0, 1.2, -1.2), scale=(2.6, 2.4, 0.1), mesh="Cube", material="Red"),
        obj("SideL", (-1.3, 1.2, 0), scale=(0.1, 2.4, 2.4), mesh="Cube", material="White"),
        obj("SideR", (1.3, 1.2, 0), scale=(0.1, 2.4, 2.4), mesh="Cube", material="White"),
        obj("Top", (0, 2.45, 0), scale=(2.8, 0.1, 2.6), mesh="Cube", material="Yellow"),
        obj("Spot", (0, 0.7, -0.3), (0, 180, 0))])
    cloth = obj("ClothPoint", (booth[0], booth[1] + 0.6, booth[2] + 0.2), tag="Pick", active=False, components=[
        sphere_zone(1.3), marker("#FF8FC7", 1.0),
        switch(enable=[f"{z}/Home"], disable=[f"{z}/ClothPoint"],
               event=[{"target": f"{z}/Booth", "component": "ChangeCloth", "op": "Execute"}])], children=[pointer()])
    # The pointer leads on to the nest; each level's floats a few centimetres from the others'
    # over the same nest, so the drawn shafts never share a face.
    home = obj("Home", (-80, 19.2, -12), tag="Home", active=False, components=[sphere_zone(2.0), marker("#7CD65A", 1.2)],
               children=[obj("Lift", (0, 0.03 * (i == 6), 0), children=[pointer()])])
    fade = {"prefab": "WhiteFade", "name": "Fade"}
    return first_picks + corners + [keeper, stop, tent, cloth, home, fade]


def pick_point(i, name, pos, enable, colour, look, event=None, active=True):
    z = f"./Level{i}/Zone"
    return obj(name, pos, tag="Pick", active=active, components=[
        sphere_zone(1.4), marker(colour, 1.0),
        switch(enable=[f"{z}/{e}" for e in enable], disable=[f"{z}/{name}"], event=event)], children=look)


def level1():
    z = "./Level1/Zone"
    # The play scene binds the stall's pick to the level step (the shopkeeper sets off, the
    # booth's point shows).
    stall = pick_point(1, "Stall", (15.0, 0.5, -37.6), [], "#F5C542",
                       [obj("Apple", (0, 0.1, 0), scale=(0.3, 0.3, 0.3), mesh="Sphere", material="Red")])
    # The booth stands far along the promenade, by the seafront's east end: the shopkeeper walks
    # down the high street and along the sea front to it, round to its open side, and the gull
    # follows him through the town; the way home to the cliff is then the whole town's width.
    way = [(4, 0.1, -30), (0, 0.1, -16), (0, 0.14, 3.5), (44, 0.14, 3.5), (44, 0.14, 6.6), (48.8, 0.14, 6.6)]
    return costume(1, (16, 0.08, -40), (47, 0.12, 4.5), [stall], way, stop_y=0.14)


def level6():
    z = "./Level6/Zone"
    # Both picks are bound to the level step in the play scene: the first shows the car's point,
    # the second sets the shopkeeper off and shows the booth's.
    # The party hat blew up onto the pink house's roof terrace, by its water tank: a landing
    # on a roof. The shopkeeper then walks down the high street and west along the promenade
    # to the booth by the cliff.
    hat = pick_point(6, "Hat", (20.0, 8.6, -29.0), [], "#F5C542",
                     [obj("Cone", (0, 0.3, 0), scale=(0.4, 0.6, 0.4), mesh="Cone", material="Yellow"),
                      obj("Pom", (0, 0.65, 0), scale=(0.15, 0.15, 0.15), mesh="Sphere", material="Red")])
    car = obj("Car", (12, 0.08, -20), (0, 90, 0), children=[
        obj("Model", components=[{"type": "MeshRenderer", "model": "models/Car.glb"}])])
    drive = pick_point(6, "DrivePoint", (9.5, 0.6, -20), [], "#3FA7FF", [pointer()], active=False)
    way = [(4, 0.1, -30), (0, 0.1, -16), (0, 0.14, 3.5)]
    # He waits a step along from where he stands in level 1, at the shop's other window.
    parts = costume(6, (16, 0.08, -42.5), (-46, 0.12, 4.5), [hat, car, drive], way, stop_y=0.14)
    # He is a moving goal here too: his pointer rides with him.
    next(p for p in parts if p["name"] == "ShopKeeper")["children"].append(pointer())
    return parts


def ride_level(i, parked, ride_from, ride_to, model, yaw, parked_active=True):
    """Something to hop on ("Bike"): at the touch it is hidden and its moving twin, with the gull
    aboard, sets off along its road while the camera follows; the success box comes 5 s on."""
    z = f"./Level{i}/Zone"
    stand = obj("Parked", parked, (0, yaw, 0), tag="Bike", active=None if parked_active else False, components=[box_zone((2.2, 2.0, 2.2)), marker("#3FA7FF", 1.1)],
                children=[obj("Model", components=[{"type": "MeshRenderer", "model": model}])])
    ride = obj("Ride", ride_from, (0, yaw, 0), active=False, components=[
        sphere_zone(0.6), {"type": "patrolling", "Target": f"{z}/RoadEnd", "Speed": 6, "moving": True}], children=[
        obj("Model", components=[{"type": "MeshRenderer", "model": model}]),
        {"prefab": "Seagull", "name": "Rider", "transform": {"position": [0, 1.3 if i == 16 else 1.55, -0.4]}}])
    end = obj("RoadEnd", ride_to, tag="FinalWayPoint", components=[sphere_zone(1.0)])
    return [stand, ride, end]


def level8():
    # A birthday picnic on the square: take the present from the wall to the kid's blanket, watch
    # the cake being cut, then fly home. Taking the present sets the kid running over to the
    # blanket and the guests clapping; the cake point shows then.
    z = "./Level8/Zone"
    present = pick_point(8, "Present", (-12, 0.3, -24), [], "#FF8FC7",
                         [obj("Box", (0, 0.2, 0), scale=(0.4, 0.4, 0.4), mesh="Cube", material="Red"),
                          obj("Bow", (0, 0.45, 0), scale=(0.2, 0.1, 0.2), mesh="Sphere", material="Yellow")],
                         event=[call(f"{z}/PresentHold", "PickObject", "Execute")])
    # The pick's sequence outlives the present's zone, which hides at the touch: it runs here.
    hold = obj("PresentHold", (-12, 0.7, -24), components=[
        {"type": "PickObject", "PickPosition": f"{z}/PresentHold", "isNext": True}])
    blanket = obj("Picnic", (6, 0.09, -46), children=[
        obj("Blanket", (0, 0.01, 0), scale=(3.2, 0.02, 2.4), mesh="Cube", material="WallPink"),
        obj("Cake", (0, 0.02, 0), components=[
            {"type": "CakeCutscene", "PlayerPosition": f"{z}/Picnic/Spot", "Knife": [f"{z}/Picnic/Cake/Knife"],
             "Anim": [f"{z}/Kid", f"{z}/Mum"]}],
            children=[obj("Model", components=[{"type": "MeshRenderer", "model": "models/Cake.glb"}]),
                      obj("Knife", (0.2, 0.35, 0), rot=(0, 0, 30), active=False, scale=(0.03, 0.25, 0.06),
                          mesh="Cube", material="Metal")]),
        obj("Spot", (-1.0, 0.62, 0), (0, 90, 0))])
    kid = walker("Kid", (12, 0.08, -42), -130, "models/Kid.glb", "KidStop", 2.0, level=8)
    mum = obj("Mum", (6, 0.08, -48.3), components=[
        {"type": "MeshRenderer", "model": "models/Female.glb"},
        {"type": "Animator", "defaultState": "idle", "loopStates": ["idle", "clap"],
         "boolStates": [{"bool": "Clap", "state": "clap"}]}])
    claps = obj("Claps", (6, 1.2, -46), active=False, components=[
        {"type": "AudioSource", "clip": "sounds/clap.wav", "playOnAwake": True, "volume": 0.9}])
    cut = pick_point(8, "CutCakePoint", (5.0, 0.6, -46), ["Home"], "#F5C542", [], active=False,
                     event=[{"target": f"{z}/Picnic/Cake", "component": "CakeCutscene", "op": "Execute"}])
    home = obj("Home", (-80, 19.2, -12), tag="Home", active=False, components=[sphere_zone(2.0), marker("#7CD65A", 1.2)])
    return [present, hold, blanket, kid, stop("KidStop", (7.9, 0.08, -45.8)), mum, claps, cut, home]


def level9():
    # The couple stand chatting in the square; greet them and they stroll to their car. Hop
    # aboard and off it drives.
    z = "./Level9/Zone"
    couple = [walker("Female", (8.5, 0.08, -18.6), 200, "models/Female.glb", "FemaleStop", 1.6, level=9),
              walker("Male", (9.5, 0.08, -18.4), 160, "models/Male.glb", "MaleStop", 1.6, level=9),
              stop("FemaleStop", (10.5, 0.08, -20.2)), stop("MaleStop", (13.5, 0.08, -19.4))]
    hello = obj("Hello", (7.5, 0.6, -20), tag="Pick", components=[
        sphere_zone(1.4), marker("#FFFFFF", 1.0), switch(disable=[f"{z}/Hello"])])
    return couple + [hello] + ride_level(9, (12, 0.08, -21), (12, 0.08, -21), (-12, 0.08, -21), "models/Car.glb", -90,
                                         parked_active=False)


# The beach boy's round on his bike: west along the boardwalk, back east, out along the pier's
# left side to its head and home along the right. Each point hands him the next.
LEVEL16_ROUND = [(-46, 0.3, 16.5), (38.8, 0.3, 15.5), (38.8, 2.0, 30.5), (38.8, 2.0, 124), (41.2, 2.0, 126),
                 (41.2, 2.0, 30.5), (41.2, 0.3, 14.5)]


def level16():
    # The gull has to catch the bike on the move and land on its rack; it rides on with the gull.
    z = "./Level16/Zone"
    # The ride's road's end is off the round, at the boardwalk's east end.
    # He sets off up the pier as the level starts, away from the gull.
    stand, ride, end = ride_level(16, LEVEL16_ROUND[1], LEVEL16_ROUND[1], (72, 0.3, 16), "models/Bike.glb", 0)
    stand["components"].append({"type": "patrolling", "Target": f"{z}/Round/P2", "Speed": 7, "moving": True})
    # With the gull aboard he rides on down the pier and carries on his round from there.
    next(c for c in ride["components"] if c["type"] == "patrolling")["Target"] = f"{z}/Round/P5"
    n = len(LEVEL16_ROUND)
    round_ = obj("Round", children=[
        obj(f"P{k}", p, tag="WayPoint", components=[
            sphere_zone(0.6), {"type": "NextActivate", "Target": f"{z}/Round/P{(k + 1) % n}"}])
        for k, p in enumerate(LEVEL16_ROUND)])
    return [stand, ride, end, round_]


# Level 21's coins, in riding order: behind the sea rock east of the pier, up the narrow channel
# between the pier's posts and the moored ferry, round the pier head to behind the fishing boat,
# through the gap between the two west sea rocks and behind the white sailboat; then far out to
# the marker buoy.
LEVEL21_COINS = [(100, 94), (48.8, 134), (1, 175), (-67, 99), (-65, 157)]
LEVEL21_BUOY = (-124, 232)


def level21():
    # The dolphin waits in the shallows by the pier; ride it through the five coins to the buoy.
    z = "./Level21/Zone"
    y = 0.3
    pts = [(x, y, zz) for x, zz in LEVEL21_COINS + [LEVEL21_BUOY]]
    dolphin = obj("Dolphin", (54, y, 82), tag="Dolphin", components=[
        sphere_zone(1.8), {"type": "CharacterMover", "radius": 0.5, "height": 1.0, "stepOffset": 0.2},
        {"type": "DolphinMover", "speed": 9, "ridePosition": f"{z}/Dolphin/Seat", "parant": f"{z}/Dolphin/Saddle",
         "patrollingPoints": [f"{z}/Route/P{k}" for k in range(len(pts))], "Coin_Sound": "sounds/coin.wav"}],
        children=[obj("Model", components=[{"type": "MeshRenderer", "model": "models/Dolphin.glb"}]),
                  obj("Seat", (0, 0.9, -0.2)), obj("Saddle", (0, 0.9, -0.2)),
                  obj("RideMe", (0, 2.2, 0), components=[bob(0.3, 1.0, (0, 2.2, 0))], children=[
                      obj("Ring", scale=(0.5, 0.05, 0.5), mesh="Cylinder", material="Yellow")])])
    route = obj("Route", children=[obj(f"P{k}", p) for k, p in enumerate(pts)])
    coins = [coin("Coin", (p[0], y + 0.5, p[2])) for p in pts[:5]]
    # A yellow marker buoy with a light on its cage, seen from across the bay.
    final = obj("Buoy", (pts[5][0], y + 0.5, pts[5][2]), tag="FinalPoint", components=[
        sphere_zone(2.0), marker("#7CD65A", 1.2)], children=[
        obj("Float", (0, -0.4, 0), scale=(1.8, 0.5, 1.8), mesh="Cylinder", material="Yellow"),
        obj("Cage", (0, 0.9, 0), scale=(1.0, 1.4, 1.0), mesh="Cone", material="Yellow"),
        obj("Light", (0, 1.7, 0), scale=(0.35, 0.35, 0.35), mesh="Sphere", material="Lamp")])
    return [dolphin, route] + coins + [final]


# Where level 22's fish swims off from, and the top of the yellow sailboat's mast (the world's
# Sailboat2: its mast stands 0.4 m forward of the hull's middle, 6.35 m above the water).
LEVEL22_FISH = (134, 0.4, 166)
LEVEL22_MASTHEAD = (-130 + 0.4 * math.sin(math.radians(20)), 6.35, 230 + 0.4 * math.cos(math.radians(20)))


def level22():
    # A leaping fish must be caught on the clock and taken to the chicks' nest. The clock is the
    # level's own: it sits in the level's zone.
    clock = {"name": "FishClock", "components": [
        {"type": "Canvas", "sortOrder": 2}, {"type": "FishCatchTimer", "Timeleft": 60}], "children": [
        {"name": "Panel", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [30, -200], "sizeDelta": [300, 96]},
            {"type": "Image", "color": "#1E6FA8CC", "sprite": "sprites/ui/panel.png"}], "children": [
            {"name": "Text", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-24, -12]},
                {"type": "Text", "text": "01:00", "fontSize": 56, "alignment": "MiddleCenter", "color": "#FFFFFF",
                 "raycastTarget": False}]}]}]}
    # The fish starts in the lee of the big sea rock east of the pier, out of sight from the pier,
    # and swims west across the bay: the gull must find it, swoop low to catch it as it swims, and
    # fly it right across the bay to the chicks, who nest on the masthead of the yellow sailboat:
    # a small perch to come down on. A ring of foam round the fish shows where it is. Its motor
    # brings it back down to the water after each leap (a leap falls longer than it rises).
    fish = obj("Fish", LEVEL22_FISH, (0, -90, 0), tag="Pick", components=[
        sphere_zone(1.8), marker("#BFE3EE", 0.9),
        {"type": "CharacterMover", "radius": 0.3, "height": 0.6, "stepOffset": 0.1}, {"type": "CharacterMotorC"},
        {"type": "FishJumping", "Player": "./Level22/Zone/Fish/Model"},
        switch(enable=["./Level22/Zone/Nest"], disable=["./Level22/Zone/Fish"])], children=[
        obj("Model", (0, 0.4, 0), children=[
            obj("Body", (0, 0, 0), scale=(0.4, 0.45, 1.1), mesh="Sphere", material="Scrap"),
            obj("Back", (0, 0.12, 0), scale=(0.3, 0.26, 0.95), mesh="Sphere", material="Blue"),
            obj("Tail", (0, 0, -0.65), rot=(0, 0, 45), scale=(0.05, 0.42, 0.42), mesh="Cube", material="Scrap")]),
        obj("Ripple", (0, 0.12, 0), scale=(2.4, 0.01, 2.4), mesh="Cylinder", material="Foam")])
    mx, my, mz = LEVEL22_MASTHEAD
    nest = obj("Nest", (mx, my + 0.9, mz), tag="DropFinal", active=False, components=[
        sphere_zone(2.2), marker("#7CD65A", 1.1), switch(success=True)], children=[
        obj("Twigs", (0, -0.75, 0), scale=(1.3, 0.2, 1.3), mesh="Cylinder", material="Nest"), pointer()])
    chicks = [mate("ChickA", (mx - 0.3, my + 0.35, mz + 0.15), 160, 0.85),
              mate("ChickB", (mx + 0.3, my + 0.35, mz - 0.1), 220, 0.8)]
    return [clock, fish, nest] + chicks


def level23():
    # Along the pier in the rain to the family waiting on the platform at its end. Home, the
    # finale plays while the success box waits: a white flash, the fishing boat sailing out past
    # the pier head seen from the shore, and the closing words.
    z = "./Level23/Zone"
    home = obj("Home", (40, 2.6, 128), tag="Home", components=[
        sphere_zone(2.2), marker("#7CD65A", 1.2),
        switch(event=[{"target": f"{z}/Finale", "component": "LastCutScene", "op": "Execute"}])])
    family = [mate("Mate", (38.8, 2.0, 130), 160), mate("ChickA", (41, 2.0, 130.5), 200, 0.8),
              mate("ChickB", (40.2, 2.0, 131.4), 180, 0.7)]
    finale = obj("Finale", components=[
        {"type": "LastCutScene", "WhiteScreen": f"{z}/Fade/WhiteScreen", "VehicleCutsceneModel": f"{z}/Boat",
         "CutSceneCamera": f"{z}/FinaleCam", "LastText": f"{z}/Closing/Text"}])
    boat = obj("Boat", (50, 0.2, 118), (0, 30, 0), active=False, components=[
        sphere_zone(0.8), {"type": "patrolling", "Target": f"{z}/SeaWay", "Speed": 4, "enabled": False}],
        children=[obj("Model", components=[{"type": "MeshRenderer", "model": "models/FishingBoat.glb"}])])
    sea_way = obj("SeaWay", (80, 0.2, 170), tag="FinalWayPoint", components=[sphere_zone(1.0)])
    cam = obj("FinaleCam", (28, 9, 108), (16, 40, 0), active=False, components=[
        {"type": "Camera", "fieldOfView": 55, "nearClip": 0.1, "farClip": 600, "depth": 1}])
    closing = obj("Closing", components=[{"type": "Canvas", "sortOrder": 11}], children=[
        obj("Text", active=False, components=[
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 160],
             "sizeDelta": [1500, 200]},
            {"type": "Text", "text": "Home at last, safe with the family.\nThe storm can blow.", "fontSize": 64,
             "alignment": "MiddleCenter", "color": "#FFFFFF", "raycastTarget": False}])])
    fade = {"prefab": "WhiteFade", "name": "Fade"}
    return [home] + family + [finale, boat, sea_way, cam, closing, fade] + level23_storm()


# The storm on the pier: fish crates and pots blown across one half of the deck and waves breaking over
# the other half further on, so the gull weaves from lane to lane and keeps off the side a wave
# is washing. A wave touched sweeps the gull off the pier (the level is lost). By z: the side
# ("L" the west half, "R" the east half) and what is there; waves rise and fall in `seconds`.
LEVEL23_STORM = [(48, "L", "crates"), (60, "L", 2.0), (70, "R", "crates"), (80, "R", 2.4), (92, "L", "crates"),
                 (104, "L", 2.2), (113, "R", "crates"), (121, "R", 2.6)]
DECK_TOP = 2.0


def level23_storm():
    kids = []
    for k, (z, side, what) in enumerate(LEVEL23_STORM):
        x = 38.75 if side == "L" else 41.25  # the middle of that half of the deck
        if what == "crates":
            kids.append(obj(f"Crates{k}", (x, DECK_TOP, z), (0, 8 * (k % 3) - 8, 0), children=[
                scenelib.obj("Big", (0, 0.55, 0), None, (2.3, 1.1, 1.2), mesh="Cube", material=mat("Red"), collider=True),
                scenelib.obj("Small", (0.3, 1.4, 0.1), (0, 20, 0), (0.9, 0.6, 0.8), mesh="Cube", material=mat("WoodDark")),
                scenelib.obj("Pot", (-0.6, 1.35, -0.1), None, (0.6, 0.25, 0.6), mesh="Cylinder", material=mat("Orange"))]))
        else:
            low, high = [x, DECK_TOP - 1.4, z], [x, DECK_TOP + 0.55, z]
            kids.append(obj(f"Wave{k}", tuple(low), tag="Caught", components=[
                box_zone((2.2, 1.1, 2.6)), marker("#BFE3EE", 0.7),
                {"type": "Tween", "id": "surge", "kind": "Move", "from": low, "to": high, "duration": what,
                 "ease": "InOutSine", "loop": "PingPong", "playOnStart": True}], children=[
                obj("Water", scale=(2.3, 1.4, 2.7), mesh="Sphere", material="Water"),
                obj("Crest", (0, 0.42, 0), scale=(2.0, 0.6, 2.4), mesh="Sphere", material="Foam")]))
    return kids


# Level 12's coins, each somewhere a gull has to get to: over the last beach hut, on the far
# umbrella by the water, gliding to and fro past the buoy, on the sea rock off the east end and
# on top of the lifeguard's flagpole.
LEVEL12_COINS = [(-50, 4.4, 12), (-56, 3.4, 52), (-22, 4.2, 112), (95, 1.9, 88), (63.6, 7.3, 38)]


def level12():
    coins = [coin("Coin", p) for p in LEVEL12_COINS]
    # The buoy's coin drifts on the breeze: it is caught on the move.
    x, y, zz = LEVEL12_COINS[2]
    coins[2]["components"].append({"type": "Tween", "id": "drift", "kind": "Move", "from": [x - 8, y, zz],
                                   "to": [x + 8, y, zz], "duration": 4.0, "ease": "InOutSine", "loop": "PingPong",
                                   "playOnStart": True})
    # The gangway's zone reaches back over the pier head's edge, where a walking gull stops.
    ferry = obj("Ferry", (46.5, 3.0, 136), tag="Pick", components=[
        box_zone((5, 3, 10)), marker("#FFFFFF", 1.2),
        {"type": "PointsAndDestinations"},
        switch(event=[{"target": "./Level12/Zone/Ferry", "component": "PointsAndDestinations", "op": "Action"}]),
    ], children=[obj("Gangway", (1.0, -0.8, 0), scale=(3, 0.12, 1.6), mesh="Cube", material="WoodDark")])
    return coins + [ferry]


def level13():
    # The prettiest shell lies hidden among the rocks at the beach's east end; the mate waits on
    # the ridge of the hut on the pier head, where the gull must hover to give it.
    shell = obj("Shell", (106.5, 0.1, 40), tag="Pick", components=[
        sphere_zone(1.4), marker("#F6D3C4", 0.9),
        switch(enable=["./Level13/Zone/Mate/Drop"], disable=["./Level13/Zone/Shell"])], children=[
        obj("Body", (0, 0.12, 0), rot=(0, 30, 0), scale=(0.5, 0.18, 0.45), mesh="Sphere", material="ShellPink"),
        obj("Ridge", (0, 0.2, -0.05), rot=(0, 30, 0), scale=(0.3, 0.14, 0.4), mesh="Sphere", material="White")])
    mate = obj("Mate", (36, 5.7, 139), (0, 160, 0), components=[{"type": "GiftCutScene"}], children=[
        {"prefab": "Seagull", "name": "Gull", "transform": {"scale": [1.6, 1.6, 1.6]}},
        obj("Drop", (0, 0.8, 0), tag="DropFinal", active=False, components=[
            sphere_zone(2.2), marker("#F6D3C4", 1.0),
            switch(enable=["./Level13/Zone/Mate/Gift"], success=True,
                   event=[{"target": "./Level13/Zone/Mate", "component": "GiftCutScene", "op": "Execute"}])]),
        obj("Gift", (0.4, 0.1, 0.9), active=False, children=[
            obj("Body", (0, 0.12, 0), scale=(0.5, 0.18, 0.45), mesh="Sphere", material="ShellPink")]),
    ])
    return [shell, mate]


def level14():
    # The crabs are spread over the whole beach, each scuttling on its own stretch: round the
    # sandcastle, at the water's edge far west, in the shade of the pier's posts and among the
    # rocks at the east end. Each is landed by and walked up to.
    return [crab("Crab", (-13, 0.06, 49.5), 0, 6), crab("Crab", (-52, 0.06, 58), 0, 7),
            crab("Crab", (45, 0.06, 57), 90, 6), crab("Crab", (88, 0.06, 44), 20, 6)]


# Level 15's litter, all over the beach's part of the world: on a seafront roof terrace, the
# sandcastle, a beach hut's ridge, the buoy's float, behind the lifeguard's tower and in the
# shade of the pier's posts; glasses on the pier head, the ferry's deck, a promenade bench and the
# far end of the boardwalk.
LEVEL15_BOTTLES = [((14.5, 6.1, -5), "BottleGreen"), ((-10, 1.23, 46), "BottleBrown"),
                   ((-37.4, 4.03, 12), "BottleGreen"), ((-21.1, 1.23, 112), "BottleBrown"),
                   ((64.5, 0.43, 38), "BottleGreen"), ((44.5, 0.43, 58), "BottleBrown")]
LEVEL15_GLASSES = [((44, 2.37, 133), "Orange"), ((54, 2.32, 129), "Red"), ((21, 0.93, 7.6), "Yellow"),
                   ((72, 0.62, 16), "Orange")]


def level15():
    bottles = [bottle("Bottle", p, c) for p, c in LEVEL15_BOTTLES]
    glasses = [bottle("Glass", p, c, glass=True) for p, c in LEVEL15_GLASSES]
    # The glasses have their own guide beside the bottles' one.
    glasses.append(guide(["Glass"], LEVEL15_GLASSES[0][0]))
    return [obj("Bottles", children=bottles), obj("Glasses", children=glasses)]


def level17():
    # Someone has left a litter bag on the stern of the fishing boat moored out at sea.
    bag = obj("LitterBag", (6.8, 1.5, 163.6), tag="Pick", components=[
        sphere_zone(1.5), marker("#333840", 0.9),
        switch(enable=["./Level17/Zone/Bin"], disable=["./Level17/Zone/LitterBag"])], children=[
        obj("Sack", (0, 0.35, 0), scale=(0.7, 0.7, 0.6), mesh="Sphere", material="LitterBag"),
        obj("Tie", (0, 0.75, 0), scale=(0.2, 0.2, 0.2), mesh="Cone", material="LitterBag"),
        obj("CanA", (0.6, 0.08, 0.3), rot=(90, 40, 0), scale=(0.14, 0.12, 0.14), mesh="Cylinder", material="Red")])
    bin_zone = obj("Bin", (12, 1.0, 19.2), tag="DropFinal", active=False, components=[
        sphere_zone(2.2), marker("#3F7F4F", 1.0), switch(enable=["./Level17/Zone/BinFull"], success=True)])
    full = obj("BinFull", (12, 1.55, 19.2), active=False, children=[
        obj("Sack", scale=(0.6, 0.3, 0.6), mesh="Sphere", material="LitterBag")])
    return [bag, bin_zone, full]


def level18():
    coins = [coin("Coin", p) for p in [(-10, 1.0, -30), (10, 1.0, -30), (10, 1.0, -46), (-10, 1.0, -46),
                                        (0, 4.0, -38)]]
    home = obj("Home", (-80, 19.2, -12), tag="Home", components=[sphere_zone(2.0), marker("#7CD65A", 1.2)])
    return coins + [home]


def level19():
    nets = [net("Net", (38.8, 3.8, 58), (2.6, 3.6)), net("Net", (41.2, 3.8, 74), (2.6, 3.6)),
            net("Net", (40, 5.6, 90), (5.0, 2.0)), net("Net", (38.8, 3.8, 106), (2.6, 3.6)),
            net("Net", (41.2, 3.8, 120), (2.6, 3.6))]
    home = obj("Home", (40, 3.0, 139), tag="Home", components=[sphere_zone(2.5), marker("#7CD65A", 1.2)])
    return nets + [home]


def drivable(name, pos, yaw, model, zone_size, body):
    """A vehicle of the free mode the gull can take: its zone offers the drive control, the bobbing
    pointer marks it until it is taken, its arrow leads to the parking bay while the gull drives,
    and its exhaust (tagged "Particle") goes out in the bay. Its body (length, half width) stops
    it at walls."""
    z = "./Level24/Zone"
    return obj(name, pos, (0, yaw, 0), tag="Vehicle", components=[
        box_zone(zone_size), {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "VehicleBody", "length": body[0], "radius": body[1]},
        {"type": "DriveZone", "parking": f"{z}/Parking"}, marker("#3FA7FF", 1.1)], children=[
        obj("Model", components=[{"type": "MeshRenderer", "model": model}]),
        pointer(),
        obj("ArrowObject", (0, 2.2, 0), components=[{"type": "arrow", "destination": f"{z}/Parking"}], children=[
            obj("Tip", (0, 0, 0.35), rot=(90, 0, 0), scale=(0.45, 0.5, 0.45), mesh="Cone", material="Blue"),
            obj("Shaft", (0, 0, -0.2), rot=(90, 0, 0), scale=(0.16, 0.35, 0.16), mesh="Cylinder",
                material="Blue")]),
        obj("Exhaust", (0, 0.35, -zone_size[2] / 2 + 0.6), tag="Particle", components=[
            sphere_zone(0.3),
            {"type": "ParticleEmitter", "kind": "Burst", "shape": "Sphere", "shapeSize": [0.15, 0.15, 0.15], "looping": True,
             "rate": 14, "lifetime": 1.2, "speed": 0.6, "size": 0.22, "color": "#C8CCD0",
             "endColor": [0.9, 0.9, 0.92, 0], "gravity": -0.2, "maxParticles": 40}])])


def soar_button(name, pos, size, colour, label, clicks, active=None):
    """A button of the soaring HUD, placed from the screen's bottom right like the play HUD's."""
    o = {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": list(pos), "sizeDelta": list(size)},
        {"type": "Image", "color": colour, "sprite": "sprites/ui/panel.png"}, {"type": "Button", "onClick": clicks}],
        "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-12, -8]},
            {"type": "Text", "text": label, "fontSize": 40, "alignment": "MiddleCenter", "color": "#FFFFFF",
             "raycastTarget": False}]}]}
    if active is not None:
        o["active"] = active
    return o


def soaring():
    """Free mode's soaring gull: Soar (offered beside Take off, on the ground) swaps the walking
    gull for a gliding one that flies on by itself, turned and raised by its own stick, with a
    brake and a look around; Walk puts the gull back down where the glider is. The manager's
    transformation holds the lists (the play scene names them)."""
    z = "./Level24/Zone"
    tf = {"target": "GameManager", "component": "Tranformation"}
    hud = obj("SoarHud", components=[
        {"type": "Canvas", "sortOrder": 1},
        {"type": "ShownWith", "Leader": "Canvas/FlyonButton", "Follower": f"{z}/SoarHud/Offer"}], children=[
        {"name": "Offer", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "sizeDelta": [0, 0]}], "children": [
            soar_button("Soar", (-220, 210), (150, 130), "#3FA7FF", "Soar", [dict(tf, op="flySetting")])]},
        soar_button("Walk", (-50, 50), (300, 130), "#5BC26B", "Walk", [dict(tf, op="walkSetting")], active=False),
        obj("Soaring", active=False, components=[
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], children=[
            {"name": "Stick", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [50, 50], "sizeDelta": [300, 300]},
                {"type": "Image", "color": "#FFFFFF40", "sprite": "sprites/ui/panel.png"},
                {"type": "MovementJoystick", "centre": [200, 200], "radius": 150}],
             "children": [{"name": "Knob", "components": [
                 {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                  "anchoredPosition": [0, 0], "sizeDelta": [120, 120]},
                 {"type": "Image", "color": "#FFFFFFB0", "sprite": "sprites/ui/panel.png"}]}]},
            soar_button("Brake", (-380, 50), (200, 130), "#E85D4A", "Brake", [dict(tf, op="brake")]),
            soar_button("Look", (-220, 210), (150, 130), "#3FA7FF", "Look", [dict(tf, op="RotCamSwitch")])])])
    look = obj("CamRot", active=False, components=[
        {"type": "Tween", "id": "orbit", "kind": "Rotate", "from": [0, 0, 0], "to": [0, 360, 0], "duration": 2.0,
         "loop": "Loop", "playOnStart": True}], children=[
        obj("Eye", (0, 1.2, -4.5), (12, 0, 0), components=[
            {"type": "Camera", "fieldOfView": 55, "nearClip": 0.1, "farClip": 600, "depth": 2}])])
    glider = obj("FlyingGull", (0, 10, -26), tag="Player", active=False, components=[
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CharacterMover", "radius": 0.45, "height": 1.0},
        {"type": "PlayerControllers", "stick": {"path": f"{z}/SoarHud/Soaring/Stick", "component": "MovementJoystick"}}],
        children=[
            {"prefab": "Seagull", "name": "Model", "transform": {"position": [0, -0.3, 0], "scale": [1.3, 1.3, 1.3]},
             "overrides": {".": {"components": {"Animator": {"defaultState": "glide"}}}}},
            obj("Particle", (0, 0, -0.6), components=[
                {"type": "ParticleEmitter", "kind": "Wind", "shape": "Box", "shapeSize": [0.8, 0.1, 0.1], "rate": 20,
                 "lifetime": 0.6, "speed": -2, "size": 0.06, "color": "#FFFFFF", "endColor": [1, 1, 1, 0],
                 "maxParticles": 30}], active=False),
            obj("Arrow", (0, 1.4, 0), components=[{"type": "arrow", "destination": f"{z}/RingGuide"}], active=False,
                children=[obj("Tip", (0, 0, 0.35), rot=(90, 0, 0), scale=(0.45, 0.5, 0.45), mesh="Cone",
                              material="Yellow"),
                          obj("Shaft", (0, 0, -0.2), rot=(90, 0, 0), scale=(0.16, 0.35, 0.16), mesh="Cylinder",
                              material="Yellow")]),
            look])
    cam = obj("SoarCam", (0, 12, -34), active=False, components=[
        {"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 600},
        {"type": "VehicleCamera", "target": f"{z}/FlyingGull", "distance": 8, "height": 2.2, "Angle": 12}])
    guide = obj("RingGuide", (0, 9, -10), components=[
        {"type": "GoalGuide", "goalNames": ["Ring"], "player": f"{z}/FlyingGull"}])
    return [hud, glider, cam, guide]


def level24():
    # Free mode: coins to collect, rings to fly through, a ball to knock about, and the car and
    # the bike to drive to the parking bay by the square.
    coins = [coin("Coin", p) for p in [(-6, 1.0, -38), (6, 1.0, -38), (-30, 1.1, 16), (30, 1.1, 16),
                                       (0, 1.0, 40), (-80, 19.2, -18)]]
    rings = [obj("Ring", p, (0, yaw, 0), components=[sphere_zone(1.6), {"type": "FinishObj"}, spin(4.0)], children=[
        obj("Hoop", rot=(90, 0, 0), scale=(2.4, 0.08, 2.4), mesh="Cylinder", material="Yellow")])
        for p, yaw in [((0, 9, -10), 0), ((-20, 12, 4), 60), ((18, 14, 10), -40)]]
    ball = obj("BeachBall", (4, 0.6, -30), scale=(0.7, 0.7, 0.7), mesh="Sphere", material="Red", components=[
        {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "mass": 0.3, "drag": 0.4},
        {"type": "AddForce", "Force": [6, 0, 6], "RandomForce": True, "TurqueForce": [1, 1, 1], "RandomTurque": True}])
    # The bay and the car's lane keep clear of the east house and the square's lamps: the car is solid.
    bay = obj("Parking", (24, 0.05, -22), components=[box_zone((8, 2, 6)), {"type": "Parking"},
                                                       marker("#FFFFFF", 1.0)], children=[
        obj("Paint", (0, -0.03, 0), scale=(8, 0.02, 6), mesh="Cube", material="Yellow"),
        # The bay's sign keeps its face to the camera (the play scene names the camera).
        obj("Sign", (3.6, 2.2, 2.6), components=[{"type": "LookAtCam"}], children=[
            obj("Board", scale=(1.1, 1.1, 0.06), mesh="Cube", material="Blue"),
            # A "P" in white bars on the face the camera sees.
            obj("Stem", (-0.2, 0, -0.04), scale=(0.14, 0.8, 0.02), mesh="Cube", material="White"),
            obj("Top", (0, 0.33, -0.04), scale=(0.4, 0.14, 0.02), mesh="Cube", material="White"),
            obj("Side", (0.2, 0.17, -0.04), scale=(0.14, 0.4, 0.02), mesh="Cube", material="White"),
            obj("Mid", (0, 0.02, -0.04), scale=(0.4, 0.14, 0.02), mesh="Cube", material="White"),
            obj("Pole", (0, -1.3, 0.05), scale=(0.08, 1.5, 0.08), mesh="Cylinder", material="Metal")])])
    car = drivable("Car", (10, 0.08, -22), 90, "models/Car.glb", (3.6, 2.4, 5.6), (4.2, 0.9))
    bike = drivable("Bike", (-8, 0.08, -24), -90, "models/Bike.glb", (2.4, 2.2, 3.2), (1.8, 0.4))
    return coins + rings + [ball, bay, car, bike] + soaring()


def main():
    starts = {0: NEST, 1: SQUARE, 2: NEST, 3: NEST, 4: ((-8, 0.08, -38), -90), 5: NEST, 6: SQUARE, 7: SQUARE,
              8: SQUARE, 9: SQUARE, 10: ((0, 5, 24), 0), 11: BEACH, 12: ((-30, 0.12, 6), 90), 13: BEACH, 14: ((-8, 0.05, 26), 0),
              15: ((0, 0.05, 22), 0), 16: BEACH, 17: ((20, 0.05, 40), 0), 18: ((0, 0.08, -26), 180), 19: PIER,
              20: PIER, 21: ((54, 0.05, 56), 0), 22: PIER, 23: ((-52, 0.3, 16), 90), 24: ((0, 0.08, -26), 180)}
    zones = {0: level0, 1: level1, 2: level2, 5: level5, 6: level6, 8: level8, 9: level9, 10: level10, 16: level16, 3: level3, 4: level4, 7: level7, 11: level11, 12: level12, 20: level20, 21: level21, 22: level22, 23: level23, 13: level13, 14: level14, 15: level15, 17: level17, 18: level18,
             19: level19, 24: level24}
    levels = {"name": "Levels", "children": [level(i, zones[i]() if i in zones else [], starts[i]) for i in range(25)]}
    text = "// Generated by tools/make-levels.py: each level's zones and the gull's start.\n" + json.dumps(
        levels, separators=(",", ":")) + "\n"
    (ROOT / "prefabs" / "Levels.json").write_text(text)
    pop = {"name": "BalloonPop", "components": [
        {"type": "ParticleEmitter", "kind": "Burst", "shape": "Sphere", "shapeSize": [0.5, 0.5, 0.5], "looping": False,
         "duration": 0.2, "rate": 160, "lifetime": 0.8, "speed": 4, "size": 0.22, "color": "#FF6F91",
         "endColor": [1, 0.9, 0.3, 0], "gravity": 0.6, "maxParticles": 40}]}
    (ROOT / "prefabs" / "BalloonPop.json").write_text(
        "// The burst where a balloon was: a short puff of coloured bits.\n" + json.dumps(pop, indent=1) + "\n")
    extra = {"Worm": "#E58C9A", "Coin": "#F5C542", "BalloonRed": "#E84A5F", "BalloonYellow": "#FFD23F",
             "BalloonBlue": "#3FA7FF", "BalloonGreen": "#5BD16B", "BalloonPink": "#FF8FC7", "BottleGreen": "#3E8E5A",
             "BottleBrown": "#8A5A2B", "Glass": "#CDEBF3", "Crab": "#E0553A", "ShellPink": "#F6C9B8",
             "Net": "#6B5B45", "Scrap": "#C9D6DF", "LitterBag": "#333840", "Skin": "#E8B68F"}
    for name, colour in extra.items():
        (ROOT / "materials" / f"World{name}.json").write_text(json.dumps({"color": colour}) + "\n")


if __name__ == "__main__":
    main()
