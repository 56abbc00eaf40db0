"""What the scene generators share: one object of a scene or prefab file.

    import scenelib
    scenelib.obj("Post", (1, 0, 2), scale=(0.2, 2, 0.2), mesh="Cube", material="materials/WorldWood.json")
"""


def obj(name, pos=(0, 0, 0), rot=None, scale=None, components=None, children=None, tag=None, active=None,
        mesh=None, material=None, collider=False, trigger=False):
    """An object: position rounded to mm, rotation to 1/100 degree; a mesh (with its material's
    path under content/) and a box collider come before the other components."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {"position": [round(v, 3) for v in pos]}
    if rot:
        t["rotation"] = [round(v, 2) for v in rot]
    if scale:
        t["scale"] = [round(v, 3) for v in scale]
    o["transform"] = t
    comps = []
    if mesh:
        comps.append({"type": "MeshRenderer", "mesh": mesh, "material": material})
    if collider or trigger:
        c = {"type": "BoxCollider", "isTrigger": bool(trigger)}
        # The box fits the mesh drawn: the cylinder and capsule stand two units tall, the cone
        # rises from its base.
        if mesh in ("Cylinder", "Capsule"):
            c["size"] = [1, 2, 1]
        elif mesh == "Cone":
            c["center"] = [0, 0.5, 0]
        comps.append(c)
    comps += components or []
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o
