#!/usr/bin/env python3
"""Writes content/prefabs/SettingsPanel.json: the settings screen shared by the main menu and
the pause window (sound, graphics, touch comfort, left-handed layout and desktop keys)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PANEL = "sprites/ui/panel.png"
BG, ROW, FILL, KNOB = "#0B2233F0", "#27465C", "#8FD3F4", "#FFFFFF"
BLUE, GREEN, RED = "#2F7FD8EE", "#3FAE5AEE", "#D2473FEE"

# The keys the player may rebind, in the order the screen shows them (the game's action names).
KEYS = [("forward", "Forward"), ("back", "Back"), ("turnLeft", "Turn left"), ("turnRight", "Turn right"),
        ("takeOff", "Take off / Land"), ("climb", "Climb"), ("climbAlt", "Climb (2nd)"),
        ("descend", "Descend"), ("descendAlt", "Descend (2nd)"), ("context", "Eat, pick up..."),
        ("attack", "Peck"), ("pause", "Pause"), ("pauseAlt", "Pause (2nd)"), ("mission", "Mission panel"),
        ("camera", "Camera"), ("steerLeft", "Steer left"), ("steerRight", "Steer right"), ("ok", "OK")]


def rt(anchor, pos, size, pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, s, size, r, align="MiddleLeft", color="#FFFFFF"):
    return {"name": name, "components": [r, {"type": "Text", "text": s, "fontSize": size, "alignment": align,
                                             "color": color, "raycastTarget": False}]}


def button(name, r, color, label, clicks, size=34):
    return {"name": name, "components": [r, {"type": "Image", "color": color, "sprite": PANEL},
                                         {"type": "Button", "onClick": clicks}],
            "children": [text("Label", label, size, {"type": "RectTransform", "anchorMin": [0, 0],
                                                     "anchorMax": [1, 1], "sizeDelta": [-12, -6]},
                              align="MiddleCenter")]}


def call(op, arg=None):
    c = {"target": ".", "component": "SettingsScreen", "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def column(name, x, title, rows):
    return {"name": name, "components": [rt((0, 1), (x, -190), (540, 720))],
            "children": [text("Title", title, 44, rt((0, 1), (0, 0), (540, 60)), color="#F5C542")] + rows}


sliders, toggles, keys = [], [], []


def row_y(i, step=76):
    return -80 - i * step


def slider_row(col, i, name, label, setting=None):
    path = "./Panel/%s/%s" % (col, name)
    y = row_y(i)
    s = {"name": "Slider", "components": [rt((0, 1), (220, y - 18), (220, 36)),
                                          {"type": "Image", "color": ROW},
                                          {"type": "Slider", "fillRect": path + "/Slider/Fill",
                                           "handleRect": path + "/Slider/Handle"}],
         "children": [{"name": "Fill", "components": [stretch(), {"type": "Image", "color": FILL}]},
                      {"name": "Handle", "components": [rt((0, 0.5), (0, 0), (24, 48), pivot=(0.5, 0.5)),
                                                        {"type": "Image", "color": KNOB}]}]}
    o = {"name": name, "components": [rt((0, 1), (0, 0), (540, 1))], "children": [
        text("Label", label, 32, rt((0, 1), (0, y), (220, 70))), s,
        text("Value", "", 30, rt((0, 1), (450, y), (90, 70)), align="MiddleRight")]}
    if setting:
        sliders.append({"setting": setting, "slider": {"path": path + "/Slider", "component": "Slider"},
                        "value": {"path": path + "/Value", "component": "Text"}})
    return o


def toggle_row(col, i, name, label, setting):
    path = "./Panel/%s/%s" % (col, name)
    y = row_y(i)
    toggles.append({"setting": setting, "label": {"path": path + "/Toggle/Label", "component": "Text"}})
    return {"name": name, "components": [rt((0, 1), (0, 0), (540, 1))], "children": [
        text("Label", label, 32, rt((0, 1), (0, y), (300, 70))),
        button("Toggle", rt((0, 1), (340, y - 5), (200, 60)), BLUE, "On", [call("Toggle", setting)], 32)]}


def key_row(i, action, label):
    path = "./Panel/Keys/%s" % action
    y = -66 - i * 36
    keys.append({"action": action, "label": {"path": path + "/Key/Label", "component": "Text"}})
    return {"name": action, "components": [rt((0, 1), (0, 0), (540, 1))], "children": [
        text("Label", label, 26, rt((0, 1), (0, y), (300, 34))),
        button("Key", rt((0, 1), (320, y - 1), (200, 32)), BLUE, "", [call("Rebind", action)], 24)]}


def main():
    left = [slider_row("Sound", 0, "Music", "Music"),
            slider_row("Sound", 1, "Effects", "Effects", "effectsVolume"),
            toggle_row("Sound", 2, "Vibration", "Vibration", "vibration"),
            toggle_row("Sound", 3, "Shadows", "Shadows", "shadows"),
            toggle_row("Sound", 4, "AntiAliasing", "Anti-aliasing", "antiAliasing"),
            slider_row("Sound", 5, "RenderScale", "Render scale", "renderScale"),
            toggle_row("Sound", 6, "Fullscreen", "Full screen", "fullscreen"),
            toggle_row("Sound", 7, "ShowFps", "Show FPS", "showFps")]
    mid = [slider_row("Touch", 0, "DeadZone", "Dead zone", "deadZone"),
           slider_row("Touch", 1, "Curve", "Stick curve", "responseCurve"),
           slider_row("Touch", 2, "Turn", "Turn speed", "turnSensitivity"),
           slider_row("Touch", 3, "Drag", "Camera drag", "dragSensitivity"),
           slider_row("Touch", 4, "StickSize", "Stick size", "joystickSize"),
           toggle_row("Touch", 5, "LeftHanded", "Left-handed", "leftHanded")]
    right = [key_row(i, a, l) for i, (a, l) in enumerate(KEYS)]
    panel = {"name": "Panel", "active": False,
             "components": [stretch(), {"type": "Image", "color": "#00000099"}],
             "children": [
                 {"name": "Box", "components": [rt((0.5, 0.5), (0, -45), (1760, 930), pivot=(0.5, 0.5)),
                                                {"type": "Image", "color": BG, "sprite": PANEL}]},
                 text("Title", "Settings", 64, rt((0.5, 1), (0, -115), (800, 80)), align="MiddleCenter"),
                 column("Sound", 100, "Sound and picture", left),
                 column("Touch", 690, "Touch and stick", mid),
                 column("Keys", 1280, "Keys", right),
                 text("Status", "", 30, rt((0, 0), (100, 150), (1100, 50)), align="MiddleLeft",
                      color="#F5C542"),
                 button("Reset", rt((0.5, 0), (-220, 40), (380, 90)), RED, "Reset to defaults",
                        [call("ResetDefaults")], 36),
                 button("Close", rt((0.5, 0), (220, 40), (380, 90)), GREEN, "Close", [call("Close")], 40)]}
    prefab = {"name": "Settings",
              "components": [{"type": "Canvas", "sortOrder": 40}, stretch(),
                             {"type": "SettingsScreen", "Panel": "./Panel",
                              "musicSlider": {"path": "./Panel/Sound/Music/Slider", "component": "Slider"},
                              "musicValue": {"path": "./Panel/Sound/Music/Value", "component": "Text"},
                              "sliders": sliders, "toggles": toggles, "keys": keys,
                              "status": {"path": "./Panel/Status", "component": "Text"}}],
              "children": [panel]}
    out = os.path.join(ROOT, "content", "prefabs", "SettingsPanel.json")
    with open(out, "w") as f:
        f.write("// Generated by tools/make-settings-panel.py: the settings screen of the main menu and\n"
                "// the pause window.\n")
        json.dump(prefab, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
