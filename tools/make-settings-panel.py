#!/usr/bin/env python3
"""Writes content/prefabs/SettingsPanel.json: the settings screen shared by the main menu and
the pause window (sound, graphics, touch comfort, left-handed layout and desktop keys)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PANEL = "sprites/ui/panel.png"
BG, TRACK, FILL, KNOB = "#0B2233F0", "#27465C", "#8FD3F4", "#FFFFFF"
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


def column(name, x, title, rows, width=600, active=True):
    # Laid out from the screen's middle, as the box is, so every row stays inside it at any shape.
    o = {"name": name, "components": [rt((0.5, 0.5), (x - 960, 370), (width, 720), pivot=(0, 1))],
         "children": [text("Title", title, 44, rt((0, 1), (0, 0), (width, 50)), color="#F5C542")] + rows}
    if not active:
        o["active"] = False
    return o


sliders, toggles, keys = [], [], []

# Rows a finger can use: every control at least 116 reference pixels tall (44 dp on a 6.5-inch
# phone), labels at 36.
ROW, LABEL = 118, 36


def row_y(i):
    return -52 - i * ROW  # the top of row i's control; its label sits at the control's middle


def slider_row(col, i, name, label, setting=None, x=0):
    path = "./Panel/%s/%s" % (col, name)
    y = row_y(i)
    # The whole row's height takes the finger; a thin track and a round knob show the value.
    s = {"name": "Slider", "components": [rt((0, 1), (256, y), (160, 116)),
                                          {"type": "Image", "color": "#27465C40", "sprite": PANEL},
                                          {"type": "Slider", "fillRect": path + "/Slider/Track/Fill",
                                           "handleRect": path + "/Slider/Handle"}],
         "children": [{"name": "Track", "components": [
                          {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                           "sizeDelta": [-40, 22]}, {"type": "Image", "color": TRACK, "raycastTarget": False}],
                       "children": [{"name": "Fill", "components": [stretch(), {"type": "Image", "color": FILL,
                                                                              "raycastTarget": False}]}]},
                      {"name": "Handle", "components": [rt((0, 0.5), (0, 0), (64, 64), pivot=(0.5, 0.5)),
                                                        {"type": "Image", "color": KNOB, "raycastTarget": False}]}]}
    o = {"name": name, "components": [rt((0, 1), (x, 0), (540, 1))], "children": [
        text("Label", label, LABEL, rt((0, 1), (0, y - 18), (236, 80))), s,
        text("Value", "", LABEL, rt((0, 1), (430, y - 18), (110, 80)), align="MiddleRight")]}
    if setting:
        sliders.append({"setting": setting, "slider": {"path": path + "/Slider", "component": "Slider"},
                        "value": {"path": path + "/Value", "component": "Text"}})
    return o


def toggle_row(col, i, name, label, setting, x=0):
    path = "./Panel/%s/%s" % (col, name)
    y = row_y(i)
    toggles.append({"setting": setting, "label": {"path": path + "/Toggle/Label", "component": "Text"}})
    return {"name": name, "components": [rt((0, 1), (x, 0), (600, 1))], "children": [
        text("Label", label, LABEL, rt((0, 1), (0, y - 18), (310, 80))),
        button("Toggle", rt((0, 1), (320, y), (220, 116)), BLUE, "On", [call("Toggle", setting)], LABEL)]}


def key_row(i, action, label):
    # Keys are for a keyboard: two columns of rows sized for a mouse, on their own page.
    path = "./Panel/Keys/%s" % action
    x = 0 if i < 9 else 880
    y = -90 - (i % 9) * 58
    keys.append({"action": action, "label": {"path": path + "/Key/Label", "component": "Text"}})
    return {"name": action, "components": [rt((0, 1), (x, 0), (840, 1))], "children": [
        text("Label", label, LABEL, rt((0, 1), (0, y), (520, 54))),
        button("Key", rt((0, 1), (540, y - 2), (260, 50)), BLUE, "", [call("Rebind", action)], LABEL)]}


def show(path, on):
    return {"target": path, "component": "GameObject", "op": "SetActive", "arg": on}


def main():
    # Touch comes first: on a phone it is what a player tunes.
    touch = [slider_row("Touch", 0, "DeadZone", "Dead zone", "deadZone"),
             slider_row("Touch", 1, "Curve", "Stick curve", "responseCurve"),
             slider_row("Touch", 2, "Turn", "Turn speed", "turnSensitivity"),
             slider_row("Touch", 3, "Drag", "Camera drag", "dragSensitivity"),
             slider_row("Touch", 4, "StickSize", "Stick size", "joystickSize"),
             toggle_row("Touch", 5, "LeftHanded", "Left-handed", "leftHanded")]
    sound = [slider_row("Sound", 0, "Music", "Music"),
             slider_row("Sound", 1, "Effects", "Effects", "effectsVolume"),
             toggle_row("Sound", 2, "Vibration", "Vibration", "vibration"),
             toggle_row("Sound", 3, "Fullscreen", "Full screen", "fullscreen"),
             toggle_row("Sound", 0, "Shadows", "Shadows", "shadows", x=600),
             toggle_row("Sound", 1, "AntiAliasing", "Anti-aliasing", "antiAliasing", x=600),
             slider_row("Sound", 2, "RenderScale", "Render scale", "renderScale", x=600),
             toggle_row("Sound", 3, "ShowFps", "Show FPS", "showFps", x=600)]
    keyrows = [key_row(i, a, l) for i, (a, l) in enumerate(KEYS)]
    main_page = ["./Panel/Touch", "./Panel/Sound", "./Panel/KeysPage"]
    key_page = ["./Panel/Keys", "./Panel/Back"]
    panel = {"name": "Panel", "active": False,
             "components": [stretch(), {"type": "Image", "color": "#00000099"}],
             "children": [
                 {"name": "Box", "components": [rt((0.5, 0.5), (0, -20), (1840, 1000), pivot=(0.5, 0.5)),
                                                {"type": "Image", "color": BG, "sprite": PANEL}]},
                 # Left, so the top banner advert never covers it.
                 text("Title", "Settings", 64, rt((0.5, 0.5), (-860, 430), (500, 80), pivot=(0, 0.5))),
                 column("Touch", 60, "Touch and stick", touch),
                 column("Sound", 660, "Sound and picture", sound, width=1200),
                 column("Keys", 80, "Keys", keyrows, width=1720, active=False),
                 text("Status", "", LABEL, rt((0.5, 0.5), (-860, -350), (1700, 60), pivot=(0, 0)), align="MiddleLeft",
                      color="#F5C542"),
                 button("Reset", rt((0.5, 0.5), (-480, -510), (400, 116), pivot=(0.5, 0)), RED, "Reset to defaults",
                        [call("ResetDefaults")], LABEL),
                 button("KeysPage", rt((0.5, 0.5), (0, -510), (400, 116), pivot=(0.5, 0)), BLUE, "Keyboard keys",
                        [show(p, False) for p in main_page] + [show(p, True) for p in key_page], LABEL),
                 dict(button("Back", rt((0.5, 0.5), (0, -510), (400, 116), pivot=(0.5, 0)), BLUE, "Back",
                             [show(p, False) for p in key_page] + [show(p, True) for p in main_page], LABEL),
                      active=False),
                 button("Close", rt((0.5, 0.5), (480, -510), (400, 116), pivot=(0.5, 0)), GREEN, "Close", [call("Close")], 40)]}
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
