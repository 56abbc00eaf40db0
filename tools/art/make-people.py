"""The people of the world: shopkeeper, the stone-throwing boy, a kid, the couple, the film director
and the fisherman, all on one rig (humanoid.py) with the same clips.

blender -b --python tools/art/make-people.py -- [--outdir content/models] [--check DIR]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import humanoid  # noqa: E402
import rig  # noqa: E402
from artlib import P  # noqa: E402
from humanoid import Person  # noqa: E402

PEOPLE = [
    Person("Shopkeeper", 1.75, 0.17, belly=1.35, shoulders=0.205, hips_w=0.14, hair="bald", face="moustache",
           outfit=["apron"],
           colours={"Skin": (232, 176, 134), "Hair": (74, 50, 38), "Top": (120, 168, 214), "Bottoms": (70, 72, 92),
                    "Shoes": (70, 46, 34), "Eyes": (30, 26, 28), "Accent": (236, 236, 228)}),
    Person("Boy", 1.45, 0.158, hip=0.48, shoulders=0.17, hips_w=0.11, limb=0.95, hair="short", hat="cap",
           outfit=["shorts", "short_sleeves"],
           colours={"Skin": (242, 198, 160), "Hair": (132, 84, 44), "Top": (222, 72, 62), "Bottoms": (58, 92, 168),
                    "Shoes": (240, 240, 236), "Eyes": (30, 26, 28), "Accent": (250, 198, 58)}),
    Person("Kid", 1.05, 0.145, hip=0.42, shoulders=0.13, hips_w=0.095, limb=0.9, belly=1.1, hair="short",
           outfit=["shorts", "short_sleeves", "belt"],
           colours={"Skin": (198, 138, 98), "Hair": (40, 30, 30), "Top": (250, 206, 72), "Bottoms": (80, 162, 112),
                    "Shoes": (224, 66, 66), "Eyes": (30, 26, 28), "Accent": (226, 66, 66)}),
    Person("Female", 1.68, 0.16, hip=0.51, shoulders=0.175, hips_w=0.13, limb=0.88, hair="long",
           outfit=["dress", "short_sleeves", "flower"],
           colours={"Skin": (238, 190, 152), "Hair": (152, 72, 42), "Top": (64, 176, 170), "Bottoms": (238, 190, 152),
                    "Shoes": (206, 64, 96), "Eyes": (30, 26, 28), "Accent": (250, 236, 120)}),
    Person("Male", 1.78, 0.168, shoulders=0.21, hips_w=0.135, hair="short", outfit=["belt"],
           colours={"Skin": (212, 160, 122), "Hair": (92, 62, 40), "Top": (66, 86, 148), "Bottoms": (206, 186, 136),
                    "Shoes": (110, 72, 46), "Eyes": (30, 26, 28), "Accent": (96, 60, 40)}),
    Person("Director", 1.74, 0.17, shoulders=0.195, hips_w=0.13, hair="short", hat="beret", glasses=True,
           outfit=["scarf"],
           colours={"Skin": (230, 182, 142), "Hair": (60, 56, 56), "Top": (52, 52, 58), "Bottoms": (124, 124, 132),
                    "Shoes": (36, 34, 36), "Eyes": (24, 22, 26), "Accent": (200, 42, 52)}),
    Person("Fisherman", 1.76, 0.172, belly=1.15, shoulders=0.21, hips_w=0.14, limb=1.08, hair="bald", hat="bucket",
           face="beard", outfit=["bib"],
           colours={"Skin": (204, 150, 112), "Hair": (226, 226, 220), "Top": (54, 64, 106), "Bottoms": (70, 110, 70),
                    "Shoes": (40, 52, 40), "Eyes": (30, 26, 28), "Accent": (246, 194, 44)}),
]


def make(person, outdir):
    artlib.reset_scene()
    mb, mats, joints = humanoid.build(person)
    mesh = rig.build_mesh(mb, person.name + "Mesh", mats, vertex_colors=False)
    arm = rig.build_armature(person.name, joints, humanoid.BONES, mesh)
    rig.key_clips(arm, humanoid.clips(joints), humanoid.BONES)
    path = os.path.join(outdir, person.name + ".glb")
    artlib.export_glb(path, animations=True, skins=True)
    artlib.report(path)
    return arm


def check(person, arm, folder):
    import bpy
    bpy.ops.mesh.primitive_plane_add(size=6)
    bpy.context.object.data.materials.append(artlib.material("CheckGround", (0.55, 0.5, 0.4)))
    h = person.height
    shots = [(None, 0), ("walk", 0.25), ("run", 0.15), ("throw", 0.35), ("throw", 0.5), ("clap", 0.0),
             ("sit", 1.0), ("talk", 0.5), ("joy", 0.125), ("joy", 0.375)]
    paths = []
    for clip, t in shots:
        rig.show(arm, clip, t)
        views = [("f", P(h * 0.75, h * 1.45, h * 0.7))] if clip else [("f", P(h * 0.75, h * 1.45, h * 0.7)),
                                                                        ("s", P(-h * 1.7, 0.1, h * 0.6))]
        prefix = os.path.join(folder, "%s-%s-%s" % (person.name, clip, t))
        artlib.render_views(prefix, P(0, 0, h * 0.5), views, size=(240, 320))
        paths += ["%s-%s.png" % (prefix, v[0]) for v in views]
    artlib.contact_sheet(paths, 5, os.path.join(folder, "sheet-%s.png" % person.name))


def main():
    args = artlib.script_args()
    outdir = os.path.abspath(args.get("outdir", os.path.join(artlib.ROOT, "content/models")))
    only = args.get("only")
    for person in PEOPLE:
        if only and person.name not in only.split(","):
            continue
        arm = make(person, outdir)
        if "check" in args:
            check(person, arm, args["check"])


main()
