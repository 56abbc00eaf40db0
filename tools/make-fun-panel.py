#!/usr/bin/env python3
"""Writes content/prefabs/FunExtras.json: the fun mode's weather, day/night, door and photo
object, which the main menu instances. Run after tools/make-fun-indoor.py."""

import json
import re
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "prefabs" / "FunExtras.json"
HUB = {"path": "FunMode", "component": "DuckFeatures"}
NOTICE = {"path": "FunExtras/Panel/Notice", "component": "ShareNotice"}
# What only belongs outdoors: the set, the activities' world (the man and the child among it) and
# the activity buttons, which would start an outdoor activity from inside.
OUTSIDE = ["FunWorld/Ground", "FunWorld/Beach", "FunWorld/Water", "FunWorld/Tree", "FunExtras/FunWeather/Outdoor",
           "FunWorld/FunActivities", "FunCanvas/Bar/Activities"]
P = "FunExtras/Panel"


def rect(anchor, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos,
            "sizeDelta": size}


def full():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def label(text, size=36, color=None):
    t = {"type": "Text", "text": text, "fontSize": size, "alignment": "MiddleCenter"}
    if color:
        t["color"] = color
    return {"name": "Label", "components": [full(), t]}


def click(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def sound():
    return click("Menu", "mainmenu", "Play_ButtonClickSound")


def button(name, text, anchor, pos, size, calls, color="#FFFFFF", active=None):
    o = {"name": name, "components": [rect(anchor, pos, size), {"type": "Image", "color": color},
                                      {"type": "Button", "onClick": calls + [sound()]}],
         "children": [label(text)]}
    if active is not None:
        o["active"] = active
    return o


def sky(top, horizon, bottom, ambient, fog=None):
    s = {"skyTop": top, "skyHorizon": horizon, "skyBottom": bottom, "ambient": ambient}
    if fog:
        s.update({"fog": True, "fogColor": fog[0], "fogStart": fog[1], "fogEnd": fog[2]})
    return s


DAY = [
    sky("#3C7DD9", "#CFE6F7", "#8FA6B5", [0.45, 0.47, 0.52, 1]),
    sky("#4A5968", "#8D99A3", "#5E6A73", [0.36, 0.38, 0.41, 1], ("#8D99A3", 10, 70)),
    sky("#9FB3C8", "#E6EEF5", "#C9D3DC", [0.55, 0.57, 0.6, 1], ("#E6EEF5", 12, 80)),
    sky("#5D7FA8", "#BFD2E0", "#8FA0AD", [0.42, 0.44, 0.48, 1]),
]
NIGHT = [
    sky("#081230", "#26365E", "#0E1628", [0.24, 0.26, 0.36, 1]),
    sky("#0C141E", "#26303C", "#10161E", [0.2, 0.22, 0.28, 1], ("#26303C", 12, 70)),
    sky("#121B33", "#3E4C6E", "#222C46", [0.3, 0.32, 0.42, 1], ("#34405E", 14, 90)),
    sky("#0A1634", "#2C3E68", "#101A30", [0.25, 0.27, 0.37, 1]),
]


def buttons():
    right = [1, 0.5]
    # Two columns of finger-sized buttons (116 reference px: 44 dp on a phone), clear of the edge.
    w, h = 240, 116
    slot = lambda i: [-160, 330 - i * 128] if i < 5 else [-420, 330 - (i - 3) * 128]  # noqa: E731
    return {"name": "Buttons", "components": [full()], "children": [
        button("Weather", "Weather", right, slot(0), [w, h],
               [click("FunExtras", "WeatherSelection", "Weather_Panel_On_Off")], "#CFE6F7"),
        button("Night", "Night", right, slot(1), [w, h], [click("FunExtras", "DayNight", "startNight")], "#9FB0D8"),
        button("Day", "Day", right, slot(2), [w, h], [click("FunExtras", "DayNight", "startDay")], "#FFE7A0"),
        button("Inside", "Go inside", right, slot(3), [w, h], [click("FunExtras", "DoorWalk", "GoInside")],
               "#F2C8A0"),
        button("Outside", "Go outside", right, slot(3), [w, h], [click("FunExtras", "DoorWalk", "GoOutside")],
               "#BDE3C0", active=False),
        button("Photo", "Photo", right, slot(4), [w, h], [click("FunExtras", "ScreenshotTaker", "CaptureScreenshot")],
               "#FFFFFF"),
        button("Album", "Album", right, slot(5), [w, h],
               [click("FunMode", "DuckFeatures", "ControllsOff"), click("FunExtras", "TakePicAlbum", "TakePic")],
               "#FFFFFF"),
        button("Tell", "Tell a friend", right, slot(6), [w, h], [click("FunExtras", "sharetext", "shareText")],
               "#FFFFFF"),
        button("OpenWindow", "Open window", right, slot(7), [w, h],
               [click("FunExtras/FunIndoor/Friend", "IndoorCutsceneManager", "OpenWindow")], "#9FD4F5",
               active=False),
        # Indoors the way back to the menu starts the menu afresh, outdoors (the bar's Menu
        # would lay the menu over the room).
        button("IndoorMenu", "Menu", [0, 1], [170, -80], [240, 116],
               [click("FunExtras/FunIndoor/Friend", "IndoorCutsceneManager", "Menu")], "#FFFFFF", active=False),
        # The selfie pose is held on "Fire1", put away on "Fire2", snapped on "Fire3" (keys 1, 2, 3);
        # each button works only while its touch zone is shown (0: pose off, 1 and 7: pose on).
        hold_button("Selfie", "Selfie", 0, "Fire1", 0),
        hold_button("Snap", "Snap", 1, "Fire3", 7),
        hold_button("PutAway", "Put away", 2, "Fire2", 1),
    ]}


def hold_button(name, text, i, fire, zone):
    cx, cy, w, h = 1920 - 680, 540 + 330 - (i + 2) * 128, 240, 116
    return {"name": name, "components": [
        rect([1, 0.5], [cx - 1920, cy - 540], [w, h]), {"type": "Image", "color": "#FFD6E0", "raycastTarget": False},
        {"type": "VirtualButton", "buttonName": fire, "zone": zone, "rect": [cx - w / 2, cy - h / 2, w, h]}],
        "children": [label(text)]}


def weather_panel():
    mid = [0.5, 0.5]
    kids = [{"name": "Title", "components": [rect(mid, [0, 120], [600, 70]),
                                             {"type": "Text", "text": "Weather", "fontSize": 44,
                                              "alignment": "MiddleCenter", "color": "#FFFFFF"}]}]
    for i, (name, op, color) in enumerate((("Clear", "Simple", "#FFE7A0"), ("Rain", "Rain", "#A9BCCB"),
                                           ("Snow", "Snow", "#FFFFFF"), ("Wind", "Wind", "#CFE6F7"))):
        kids.append(button(name, name, mid, [-270 + i * 180, 10], [160, 116],
                           [click("FunExtras", "WeatherSelection", op)], color))
    kids.append(button("Close", "Close", mid, [0, -124], [240, 116],
                       [click("FunExtras", "WeatherSelection", "Weather_Panel_On_Off")], "#F08A7E"))
    return {"name": "WeatherPanel", "active": False,
            "components": [rect(mid, [0, 0], [840, 400]), {"type": "Image", "color": "#0B2233E6"}],
            "children": kids}


def photo_panel():
    mid = [0.5, 0.5]
    # The first child's first child shows the picture (the screenshot's camera render).
    frame = {"name": "Frame", "components": [rect(mid, [0, 40], [800, 470]), {"type": "Image", "color": "#FFFFFF"}],
             "children": [{"name": "Picture", "components": [rect(mid, [0, 0], [768, 432]), {"type": "RawImage"}]}]}
    return {"name": "PhotoPanel", "active": False,
            "components": [full(), {"type": "Image", "color": "#0B2233C0"}],
            "children": [
                frame,
                button("Share", "Share", mid, [-150, -270], [260, 116],
                       [click("FunExtras", "ScreenshotTaker", "shareScreenshot")], "#5BC26B"),
                button("Close", "Close", mid, [150, -270], [260, 116],
                       [click(P + "/PhotoPanel", "GameObject", "SetActive", False),
                        click("FunExtras", "ScreenshotTaker", "NotShare")], "#F08A7E"),
            ]}


def notice():
    bottom = [0.5, 0]
    return {"name": "Notice", "active": False,
            "components": [rect(bottom, [0, 200], [1300, 140]), {"type": "Image", "color": "#0B2233E6"},
                           {"type": "ShareNotice", "Message": {"path": P + "/Notice/Text", "component": "Text"},
                            "OpenFolderButton": P + "/Notice/Open"}],
            "children": [
                {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [-300, 0], "anchoredPosition": [-130, 0]},
                                                {"type": "Text", "text": "", "fontSize": 36,
                                                 "alignment": "MiddleLeft", "color": "#FFFFFF"}]},
                button("Open", "Open folder", [1, 0.5], [-140, 0], [240, 116],
                       [click(P + "/Notice", "ShareNotice", "OpenFolder")], "#5BC26B"),
            ]}


def album_frame():
    # A viewfinder over the scene for the second the album's camera looks: corner marks (clear of
    # Exit) and a turning shutter star. It is gone again when the picture is taken.
    mid = [0.5, 0.5]
    marks = []
    for i, (x, y) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        for j, size in enumerate(([160, 14], [14, 160])):
            px = x * (800 - size[0] / 2 + 7)
            py = y * (380 - size[1] / 2 + 7)
            marks.append({"name": "Mark%d%d" % (i, j), "components": [
                rect(mid, [px, py], size), {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]})
    star = {"name": "Shutter", "components": [rect([1, 0], [-250, 230], [110, 110]),
                                              {"type": "Image", "sprite": "sprites/ui/star.png", "raycastTarget": False},
                                              {"type": "ImageRotator", "MoveDirectionSpeed": -180}]}
    return {"name": "AlbumFrame", "active": False, "components": [full()], "children": marks + [star]}


def album_photo():
    # The album's last photo, opened from the album's notice (View). The first child's first
    # child shows the picture.
    mid = [0.5, 0.5]
    frame = {"name": "Frame", "components": [rect(mid, [0, 40], [800, 470]), {"type": "Image", "color": "#FFFFFF"}],
             "children": [{"name": "Picture", "components": [rect(mid, [0, 0], [768, 432]), {"type": "RawImage"}]}]}
    return {"name": "AlbumPhoto", "active": False,
            "components": [full(), {"type": "Image", "color": "#0B2233C0"}],
            "children": [
                frame,
                # Back to the scene to frame the next one; Album takes it.
                button("Again", "New picture", mid, [-170, -270], [300, 116],
                       [click("FunExtras", "TakePicAlbum", "TakeNewPic"), click("FunMode", "DuckFeatures", "ControllsOn")],
                       "#5BC26B"),
                button("Close", "Close", mid, [170, -270], [300, 116],
                       [click(P + "/AlbumPhoto", "GameObject", "SetActive", False),
                        click("FunMode", "DuckFeatures", "ControllsOn")], "#F08A7E"),
            ]}


def album_notice():
    bottom = [0.5, 0]
    return {"name": "AlbumNotice", "active": False,
            "components": [rect(bottom, [0, 200], [1500, 140]), {"type": "Image", "color": "#0B2233E6"},
                           {"type": "ShareNotice", "Message": {"path": P + "/AlbumNotice/Text", "component": "Text"},
                            "OpenFolderButton": P + "/AlbumNotice/Open"}],
            "children": [
                {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [-560, 0], "anchoredPosition": [-260, 0]},
                                                {"type": "Text", "text": "", "fontSize": 34,
                                                 "alignment": "MiddleLeft", "color": "#FFFFFF"}]},
                button("View", "View", [1, 0.5], [-400, 0], [240, 116],
                       [click(P + "/AlbumPhoto", "GameObject", "SetActive", True),
                        click("FunMode", "DuckFeatures", "ControllsOff"), click(P + "/AlbumNotice", "ShareNotice", "Close")],
                       "#FFE7A0"),
                button("Open", "Open folder", [1, 0.5], [-140, 0], [240, 116],
                       [click(P + "/AlbumNotice", "ShareNotice", "OpenFolder")], "#5BC26B"),
            ]}


def panel():
    return {"name": "Panel", "components": [{"type": "Canvas", "sortOrder": 6}, full()], "children": [
        buttons(),
        weather_panel(),
        photo_panel(),
        album_frame(),
        album_photo(),
        notice(),
        album_notice(),
        # The door's fade: the zone that runs it switches itself off mid-fade (it is part of
        # the set it swaps), so the white may stay up at alpha 0; it must never take a tap.
        {"name": "White", "active": False,
         "components": [full(), {"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}]},
    ]}


def door(zone):
    return {"PlayerPosition": "FunExtras/FunIndoor/InMark" if zone == "InsideObject" else "FunExtras/HomeMark",
            "InsideObjects": "FunExtras/FunIndoor", "OutsideObjects": OUTSIDE,
            "WhiteScreen": {"path": P + "/White", "component": "Image"}}


def fun_extras():
    return {
        "name": "FunExtras",
        "components": [
            {"type": "AudioSource"},
            {"type": "WeatherSelection", "Df": HUB, "Weather_Panel": P + "/WeatherPanel",
             "Weather_Particles": ["FunExtras/FunWeather/Outdoor/Rain", "FunExtras/FunWeather/Outdoor/Snow",
                                   "FunExtras/FunWeather/Outdoor/Wind"], "Sky": DAY, "NightSky": NIGHT},
            {"type": "DayNight", "Day": "Sun", "Night": "FunExtras/FunWeather/Outdoor/NightLights",
             "Cams": ["Main Camera"], "NightCam": "FunExtras/NightCamera"},
            {"type": "WeatherSystem", "snow": "FunExtras/FunWeather/Outdoor/Flurry", "player": "FunWorld/FunGull"},
            {"type": "DoorWalk", "Gull": "FunWorld/FunGull", "Df": HUB,
             "OutdoorDoor": "FunExtras/FunWeather/Outdoor/HutDoor", "IndoorDoor": "FunExtras/FunIndoor/ExitZone",
             "IndoorSet": "FunExtras/FunIndoor", "OutdoorOnly": [P + "/Buttons/Inside", "FunCanvas/Bar/Back"],
             "IndoorOnly": [P + "/Buttons/Outside", P + "/Buttons/OpenWindow", P + "/Buttons/IndoorMenu"],
             "Speed": 2.2},
            {"type": "FootprintTrail", "Feet": "FunWorld/FunGull", "Mark": "prefabs/Footprint.json"},
            {"type": "ScreenshotTaker", "SelfieTaken": P + "/PhotoPanel", "MainCam": "Main Camera",
             "TakePic_Sound": "sounds/shutter.wav", "df": HUB, "Notice": NOTICE},
            {"type": "sharetext", "Notice": NOTICE},
            {"type": "TakeSelfi", "Mobile": ["FunWorld/FunGull/Phone"], "Player": ["FunWorld/FunGull"],
             "Cfpp": P + "/Buttons", "ObjCanvas": "FunCanvas/Bar", "ClickPic": "sounds/shutter.wav", "Notice": NOTICE},
            {"type": "TakePicAlbum", "SelfieTaken": P + "/AlbumPhoto", "Df": HUB, "TakePic_Sound": "sounds/shutter.wav",
             "Frame_Image": P + "/AlbumFrame", "CameraButton": P + "/Buttons/Album",
             "Notice": {"path": P + "/AlbumNotice", "component": "ShareNotice"}},
        ],
        "children": [
            {"prefab": "FunWeather", "name": "FunWeather", "overrides": {
                "Outdoor/HutDoor": {"components": {"InsideObject": door("InsideObject")}}}},
            {"prefab": "FunIndoor", "name": "FunIndoor", "active": False, "overrides": {
                "ExitZone": {"components": {"OutsideObject": door("OutsideObject")}}}},
            {"name": "HomeMark"},
            {"name": "NightCamera", "tag": "MainCamera", "active": False,
             "transform": {"position": [0, 1.2, -3.2], "rotation": [12, 0, 0]},
             "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 300}]},
            panel(),
        ],
    }


def main():
    # Paths without "./" are the main menu's: the prefab lives only there.
    OUT.write_text("// Generated by tools/make-fun-panel.py: the fun mode's weather, day and night, doors and\n"
                   "// photos, instanced by the main menu.\n" +
                   json.dumps(fun_extras(), separators=(", ", ": ")) + "\n")


if __name__ == "__main__":
    main()
