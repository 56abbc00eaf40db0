#!/usr/bin/env python3
"""Writes content/scenes/MainScene.json: the play scene's manager object, the player rig, the
world and the levels (prefabs), and the HUD. The level texts live here too. Run again after
changing it; the output is the same on every machine."""

import json
import textwrap
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "scenes" / "MainScene.json"
LEVELS = 25
PANEL = "sprites/ui/panel.png"
GM = "GameManager"
QM = "QuestManager"
GULL = "PlayerRig/germanshepherds"

# Per level: statement, targets [(name, amount)], start-up hints, success line, failure line,
# success wait (s), failure cutscene wait or None.
L = [None] * LEVELS
L[0] = ("Waddle round the cliff top and eat 6 worms. Walk up to a worm and tap Eat.", [("Worm", 6)],
        ["Worms hide all over the cliff top.", "The yellow arrow shows the nearest."],
        "Yum! Six fat worms.", "Too slow, the worms got away.")
L[1] = ("Follow the shopkeeper to the costume booth, get dressed, then fly home.", [("Success", 1)],
        ["The shopkeeper is opening the stall.", "Follow him to the booth."], "Looking sharp! Home you go.",
        "The booth has closed for the day.")
L[2] = ("A cat is prowling the cliff top. Find it, catch up and peck it until it runs off!", [("Cat", 5)],
        ["The cat is after your eggs!", "Tap Peck when you are close."], "The cat ran off. The nest is safe.",
        "The cat is still prowling.")
L[3] = ("Beat the gale: meet your mate up on the lighthouse, fetch the shiny key she spotted and bring it to the nest.",
        [("Key", 1)], ["Your mate waits up on the lighthouse.", "The gale pushes you inland. Hold steady!"],
        "The key shines in the nest.", "The gale blew you off course.")
L[4] = ("The party balloons got away! Take off and pop all 5 over the town.", [("Ballon", 5)],
        ["One bobs over the blue house.", "The rest float all over town."],
        "Pop, pop, pop! All balloons gone.", "The balloons floated off.")
L[5] = ("Find the lost chick, then chase off the crow that swoops in.", [("Crow", 3)],
        ["A chick is lost on the rooftops.", "Tap Peck to chase the crow."], "Chick safe, crow gone!",
        "The crow is still about.")
L[6] = ("Your party hat blew onto a roof! Fetch it, follow the shopkeeper to the booth, then fly home.",
        [("Success", 1)], ["Your hat is on the pink house's roof.", "Then follow the shopkeeper."],
        "Dressed up for the party!", "The party started without you.")
L[7] = ("Sit with the old fisherman on the square, then grab the snack he leaves and fly home.", [("Snack", 1)],
        ["The fisherman sits on his bench.", "Sit with him a while."], "A snack and a chat. Lovely.",
        "The fisherman went home.")
L[8] = ("Carry the present to the birthday picnic and watch the cake being cut.", [("Success", 1)],
        ["The present is on the wall.", "Take it to the picnic."], "Happy birthday!", "The party is over.")
L[9] = ("Follow the couple to their car and hop aboard.", [("Car", 1)],
        ["They are walking to the car.", "Go sit in the car."], "Road trip!", "The car left without you.")
L[10] = ("Fly off with the sandwich! Steer left and right to dodge the boy's stones until he gives up.",
         [("Miss", 3)], ["You have his sandwich!", "Steer to dodge the stones."], "He gave up. Lunch is yours!",
         "The boy got his sandwich back.")
L[11] = ("Steal a fish from the fisherman's bucket on the pier without him seeing you, and drop it in your nest.",
         [("Fish", 1)], ["His bucket is at the end of the pier.", "Keep out of the fisherman's reach!"], "Fish for tea!",
         "The fisherman saw you.")
L[12] = ("Collect the 5 coins round the beach, then board the ferry at the end of the pier.",
         [("Coin", 5)], ["Coins shine on roofs, rocks and out at sea.", "Now hop on the ferry!"],
         "All aboard!", "The ferry sailed without you.")
L[13] = ("On the new beach, find the prettiest shell and bring it to your mate at the pier.", [("Success", 1)],
         ["Look among the rocks at the far end.", "Your mate waits on the hut at the pier's end."],
         "Your mate loves it!", "Your mate flew off.")
L[14] = ("Eat 4 crabs scuttling about the beach.", [("Crab", 4)],
         ["Crabs hide all over, even by the pier.", "Land, walk up and tap Eat."], "Crunchy!", "The crabs dug in.")
L[15] = ("Smash the 10 bottles and glasses left on the beach. The map shows where they are.",
         [("Bottle", 10)], ["Bottles and glasses lie all over the beach.", "Tap Smash next to one."],
         "The beach sparkles again.", "Glass is still lying around.")
L[16] = ("Hitch a ride on the beach boy's bike.", [("Bike", 1)],
         ["He rides the boardwalk and the pier.", "Catch up and land on his bike!"], "Wheee! What a ride.",
         "The bike rode off.")
L[17] = ("Tidy up: carry the litter bag to the bin by the boardwalk.", [("Litter", 1)],
         ["A litter bag was left on the fishing boat.", "Drop it in the bin by the boardwalk."],
         "Clean beach, happy gull.", "The litter is still there.")
L[18] = ("Two-minute dash: grab the 5 coins round the square and fly home to the nest.", [("Coin", 5)],
         ["Coins are scattered round the square.", "Then fly home to the nest."], "Home, rich and happy.",
         "Night fell before you got home.")
L[19] = ("Fly through the harbour to the buoy without touching the fishing nets.", [("Home", 1)],
         ["The nets are hung along the pier.", "Don't get caught!"],
         "Safe at the buoy.", "Caught in a net!")
L[20] = ("Follow the fishing boat and eat 4 scraps it drops.", [("Scrap", 4)],
         ["The boat heads out.", "Gobble the scraps!"], "Fish supper!", "The boat got away.")
L[21] = ("Ride the dolphin through 5 coins to the buoy.", [("Ride", 6)],
         ["A dolphin swims by the pier.", "Tap Ride when you are close."], "What a ride!", "The dolphin swam off.")
L[22] = ("Catch a leaping fish within 60 seconds and bring it to your chicks.", [("Fish", 1)],
         ["A fish leaps behind the big sea rock.", "Be quick!"], "The chicks are fed.", "The fish got away.")
L[23] = ("Walk the pier through the storm back to your family.", [("Success", 1)],
         ["The storm is rolling in. Keep clear of the waves!", "Your family waits at the pier's end."], "Home at last.",
         "The storm kept you out.")
L[24] = ("Free flight: explore the town, the beach and the sea. Eat and pop balloons as you like.", [],
         ["Free flight!", "Coins hide all over town."], "Nice!", "Try again.")

# Levels whose loss plays a short failure scene first (the "Caught" net in level 19).
FAIL_WAIT = {11: 2.0, 19: 2.0}
SUCCESS_WAIT = {0: 2.0, 4: 2.0, 12: 0.5, 13: 2.0, 14: 2.0, 15: 2.0, 17: 2.0, 18: 2.0, 19: 2.0, 23: 4.5}
LABEL_NAMES = {"Ballon": "Balloons", "Worm": "Worms", "Coin": "Coins", "Crab": "Crabs", "Bottle": "Bottles",
               "Success": "Goal", "Miss": "Misses", "Scrap": "Scraps", "Ride": "Ride"}
# Targets counted in hits, shown as "5 pecks left" on a wider label (the enemy counts each hit).
LABEL_UNITS = {"Cat": "peck", "Crow": "peck"}
TARGET_LABELS = ["Worm", "Success", "Cat", "Key", "Ballon", "Crow", "Snack", "Car", "Miss", "Fish", "Coin", "Crab",
                 "Bottle", "Bike", "Litter", "Home", "Scrap", "Ride"]


def wrap(text, width):
    """The UI draws lines as they are given: long texts are broken here to fit their panels."""
    return textwrap.fill(text, width)


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def qm(op, arg=None):
    return call(GM, QM, op, arg)


def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(size),
                "anchoredPosition": list(pos)}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(color, sprite=PANEL, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    return c


def text(name, s, size=44, color="#FFFFFF", align="MiddleCenter", r=None, active=True):
    o = {"name": name, "components": [r or rt(stretch=True, size=(-24, -12)),
                                      {"type": "Text", "text": s, "fontSize": size, "alignment": align,
                                       "color": color, "raycastTarget": False}]}
    if not active:
        o["active"] = False
    return o


def button(name, anchor, pos, size, color, label, clicks, label_size=40, active=True, children=()):
    o = {"name": name, "components": [rt(anchor, pos, size), image(color), {"type": "Button", "onClick": clicks}],
         "children": [text("Label", label, label_size)] + list(children)}
    if not active:
        o["active"] = False
    return o


def screen_rect(anchor, pos, size):
    """The reference-screen rect (x, y, w, h; origin lower left) of a rect whose pivot is its anchor."""
    x = anchor[0] * 1920 + pos[0] - anchor[0] * size[0]
    y = anchor[1] * 1080 + pos[1] - anchor[1] * size[1]
    return [x, y, size[0], size[1]]


def hold(name, anchor, pos, size, color, label, press, release, active=True):
    o = {"name": name, "components": [rt(anchor, pos, size), image(color),
                                      {"type": "VirtualButton", "buttonName": name,
                                       "rect": screen_rect(anchor, pos, size), "onPress": press,
                                       "onRelease": release}],
         "children": [text("Label", label, 40)]}
    if not active:
        o["active"] = False
    return o


def panel(name, anchor, pos, size, color, children, active=True, extra=()):
    o = {"name": name, "components": [rt(anchor, pos, size), image(color)] + list(extra), "children": children}
    if not active:
        o["active"] = False
    return o


# The medium advert the game shows at the top left beside some boxes.
MEDIUM_ADVERT = "HouseMediumRect/Box"


def box(name, title, lines, buttons, active=False, size=(1000, 620), extra_children=(), first=(), pos=(0, 0),
        beside_advert=False):
    # `first` children come before the title: the code looks some of them up as the first child
    # or the first text of the box.
    kids = list(first) + [text("Title", title, 72, r=rt((0.5, 1), (0, -40), (900, 110)))]
    y = -170
    for ln in lines:
        kids.append(ln if isinstance(ln, dict) else text("Line", ln, 44, r=rt((0.5, 1), (0, y), (900, 90))))
        y -= 100
    kids += list(extra_children) + buttons
    # A box the medium advert comes with moves right of it where the screen has room.
    extra = [{"type": "KeepClear", "of": MEDIUM_ADVERT}] if beside_advert else []
    return panel(name, (0.5, 0.5), pos, size, "#1E3A5FEE", kids, active, extra=extra)


YELLOW, BLUE, GREEN, RED, DARK = "#F2A01DEE", "#2F7FD8EE", "#3FAE5AEE", "#D2473FEE", "#00000088"


def hud():
    BR = (1, 0)
    c = []
    # Top-left: timer, player name and the count panel.
    c.append(panel("TimerPanel", (0, 1), (30, -30), (300, 96), DARK,
                   [text("TimerText", "04:00", 60)], active=False))
    c.append(text("NameText", "", 36, align="MiddleLeft", r=rt((0, 1), (40, -132), (500, 60))))
    c.append(panel("CountPanel", (0, 1), (30, -200), (300, 96), DARK,
                   [text("CountObject_Text", "0", 56, r=rt((0, 0.5), (20, 0), (120, 90))),
                    text("Slash", "/", 56, r=rt((0.5, 0.5), (0, 0), (40, 90))),
                    text("TotalObject_Text", "10", 56, r=rt((1, 0.5), (-20, 0), (120, 90)))], active=False))
    # Target labels: the running level's targets and what is left of them.
    wide = 80  # what a label counting hits needs more for "5 pecks left"
    labels = [panel(n, (0, 1), (0, 0), (300 + wide * (n in LABEL_UNITS), 70), DARK,
                    # The count first: the manager writes into the label's first text.
                    [text("Left", "0", 36, align="MiddleRight",
                          r=rt((1, 0.5), (-14, 0), (130 + (wide + 100) * (n in LABEL_UNITS), 60))),
                     text("Name", LABEL_NAMES.get(n, n), 36, align="MiddleLeft", r=rt((0, 0.5), (16, 0), (160, 60)))],
                    active=False)
              for n in TARGET_LABELS]
    for label in labels:
        count = {"type": "TargetCount", "Left": {"path": "Canvas/Targets/%s/Left" % label["name"], "component": "Text"}}
        if label["name"] in LABEL_UNITS:
            count["what"] = LABEL_UNITS[label["name"]]
        label["components"].append(count)
    c.append({"name": "Targets", "components": [rt((0, 1), (30, -310), (300, 70))], "children": labels})
    # Top-centre, below the top advert banner: wallet.
    c.append(panel("Wallet", (0.5, 1), (0, -150), (320, 90), DARK,
                   [panel("Coin", (0, 0.5), (20, 0), (60, 60), "#F5C542", []),
                    text("Score_Text", "0", 54, r=rt((1, 0.5), (-20, 0), (220, 80)))]))
    # Free mode's exploration (ShellHunt): the shells found so far, and what a find paid.
    c.append(panel("ShellCount", (0.5, 1), (0, -250), (320, 80), DARK, [text("Text", "Shells 0/30", 40)],
                   active=False))
    c.append(panel("ShellToast", (0.5, 1), (0, -350), (1100, 90), DARK, [text("Text", "", 40, color="#F2C14E")],
                   active=False))
    # Top-right: pause, info, weather, camera.
    c.append(button("Pause", (1, 1), (-44, -44), (124, 124), BLUE, "II", [qm("PauseMenu", 1)], 56, active=False))
    c.append(button("info", (1, 1), (-184, -44), (124, 124), BLUE, "?", [qm("OpenInfoPanel")], 56, active=False))
    c.append(button("Weather", (1, 1), (-324, -44), (124, 124), BLUE, "Sky",
                    [call(GM, "WeatherMainScene", "Weather_Panel_On_Off")], 40, active=False))
    c.append(button("CamSwitch", BR, (-220, 380), (150, 124), BLUE, "Cam",
                    [call("PlayerRig/MainCam", "VehicleCamera", "CamSwitch")], 40))
    c.append(panel("Weather_Panel", (1, 1), (-324, -184), (300, 540), "#1E3A5FEE", [
        button("Clear", (0.5, 1), (0, -20), (260, 116), BLUE, "Clear", [call(GM, "WeatherMainScene", "Simple")]),
        button("Rain", (0.5, 1), (0, -148), (260, 116), BLUE, "Rain", [call(GM, "WeatherMainScene", "Rain")]),
        button("Snow", (0.5, 1), (0, -276), (260, 116), BLUE, "Snow", [call(GM, "WeatherMainScene", "Snow")]),
        button("Wind", (0.5, 1), (0, -404), (260, 116), BLUE, "Wind", [call(GM, "WeatherMainScene", "Wind")])],
        active=False))
    # Bottom-left: the movement stick.
    c.append({"name": "Joystick", "active": False,
              "components": [rt((0, 0), (50, 50), (300, 300)), image("#FFFFFF40"),
                             {"type": "MovementJoystick", "xAxisSpeed": 80, "yAxisSpeed": 4,
                              "xAxisTarget": GULL, "yAxisTarget": GULL, "centre": [200, 200], "radius": 150}],
              "children": [panel("Knob", (0.5, 0.5), (0, 0), (120, 120), "#FFFFFFB0", [])]})
    c.append({"name": "CFPP", "active": False, "components": [rt((0.5, 0.5), (0, 0), (1000, 600))]})
    # Bottom-right: flight controls.
    c.append(button("FlyonButton", BR, (-50, 50), (300, 130), YELLOW, "Take off",
                    [call("HudSounds/TakeOff", "AudioSource", "Play"), call(GULL, "flying", "flyingin")], 48,
                    active=False))
    c.append(button("FlyoffButton", BR, (-50, 50), (300, 130), GREEN, "Land",
                    [call(GULL, "flying", "FlyOFF")], 48, active=False))
    c.append(hold("FlyUpButton", BR, (-50, 380), (150, 130), BLUE, "Up",
                  [call(GULL, "flying", "ups")], [call(GULL, "flying", "stop")], active=False))
    c.append(hold("FlyDownButton", BR, (-50, 210), (150, 130), BLUE, "Down",
                  [call(GULL, "flying", "dows")], [call(GULL, "flying", "stop")], active=False))
    c.append(hold("leftbtn", (0, 0), (50, 60), (200, 160), BLUE, "<",
                  [call(GULL, "flying", "Left")], [call(GULL, "flying", "LeftUp")], active=False))
    c.append(hold("rightbtn", (0, 0), (290, 60), (200, 160), BLUE, ">",
                  [call(GULL, "flying", "Right")], [call(GULL, "flying", "RightUp")], active=False))
    c.append(button("Attackbtn", BR, (-380, 50), (200, 130), RED, "Peck",
                    [call(GULL, "SeagullActionController", "Attack")], 44, active=False))
    # Context buttons of the contact dispatcher (shown next to a target).
    for name, label, op in [("Eat_Button", "Eat", "Eat"), ("Drink_Button", "Drink", "Drink"),
                            ("DesBallon_Button", "Pop!", "DestroyBallon"), ("DesBottle_Button", "Smash", "DestroyBottle"),
                            ("Pick_Button", "Pick up", "PickObject"), ("Drop_Button", "Drop", "DropObject"),
                            ("Ride_Button", "Ride", "Ride")]:
        c.append(button(name, BR, (-620, 50), (240, 130), GREEN, label, [call(GULL, "CollideObject", op)], 44,
                        active=False))
    # A vehicle: the drive control by it, then the driving stick and the way out.
    c.append(button("Drive", BR, (-620, 50), (240, 130), GREEN, "Drive", [call(GM, "Tranformation", "sitInVehicle")],
                    44, active=False))
    c.append(button("WalkFromDrive", BR, (-50, 50), (300, 130), YELLOW, "Get out",
                    [call(GM, "Tranformation", "getOutOfVehicle")], 48, active=False))
    c.append({"name": "Driving", "active": False, "components": [rt((0, 0), (0, 0), (1920, 1080))], "children": [
        {"name": "Wheel", "components": [rt((0, 0), (50, 50), (300, 300)), image("#FFFFFF40"),
                                         {"type": "MovementJoystick", "xAxisSpeed": 90, "yAxisSpeed": 9,
                                          "centre": [200, 200], "radius": 150}],
         "children": [panel("Knob", (0.5, 0.5), (0, 0), (120, 120), "#FFFFFFB0", [])]}]})
    # The notification panel (typed messages) and the notice of the notification manager.
    c.append({"name": "NotifyPanel", "active": False,
              "components": [rt((0.5, 1), (0, -150), (1100, 100)), image("#000000AA"),
                             {"type": "AudioSource"},
                             {"type": "NotifyAnimatedText", "enabled": False, "textComp": {"path": "Canvas/NotifyPanel/NotifyText", "component": "Text"},
                              "letterPaused": 0.02, "TickSound": "sounds/typetick.wav"}],
              "children": [text("NotifyText", "", 44)]})
    c.append({"name": "Notice", "active": False,
              "components": [rt((0.5, 1), (0, -270), (1100, 90)), image("#1E3A5FCC")],
              "children": [text("Text", "", 42)]})
    # The start box: the level's statement, typed, and its OK.
    start_line = {"name": "Statement", "components": [
        rt((0.5, 1), (0, -170), (900, 300)), {"type": "Text", "text": "", "fontSize": 46,
                                               "alignment": "UpperCenter", "color": "#FFFFFF", "raycastTarget": False},
        {"type": "AudioSource"},
        {"type": "AnimatedText", "textComp": {"path": "Canvas/infoBox/Statement", "component": "Text"},
         "letterPaused": 0.01, "TickSound": "sounds/typetick.wav"}]}
    c.append(box("infoBox", "Your mission", [start_line],
                 # OK also sets the level-10 boy throwing (he acts only in that level).
                 [button("infoBoxOk", (0.5, 0), (0, 40), (320, 120), GREEN, "OK",
                         [qm("Startok"), call("Levels/Level10/Zone/Boy", "SeagullSnachFood", "StartThrouhgh"),
                          {"target": "Levels/Level10/Zone/Boy", "component": "Tween", "op": "PlayById", "arg": "first"}],
                         56)],
                 active=True, beside_advert=True))
    c.append(box("questInfoPanel", "Mission", [],
                 [button("Close", (0.5, 0), (0, 40), (320, 120), BLUE, "Back", [qm("CloseInfoPanel")], 52)],
                 first=[text("Statement", "", 46, align="UpperCenter", r=rt((0.5, 1), (0, -170), (900, 300)))],
                 beside_advert=True))
    c.append(box("pauseWindow", "Paused", [],
                 [button("Resume", (0.5, 1), (0, -150), (420, 124), GREEN, "Resume", [qm("Resume")], 52),
                  button("Restart", (0.5, 1), (0, -286), (420, 124), BLUE, "Restart", [qm("Restart")], 52),
                  button("Home", (0.5, 1), (0, -422), (420, 124), RED, "Home", [qm("Home")], 52),
                  button("Settings", (0.5, 1), (0, -558), (420, 124), BLUE, "Settings",
                         [call("Settings", "SettingsScreen", "Open")], 52)], size=(1000, 740),
                 pos=(220, 0), beside_advert=True))  # right of the medium advert the pause shows
    c.append(box("successBox", "Well done!", ["+100 coins"],
                 [button("Next", (0.5, 0), (200, 50), (340, 120), GREEN, "Next", [qm("hideSuccessStartNext")], 52),
                  button("Home", (0.5, 0), (-200, 50), (340, 120), BLUE, "Home", [qm("HomeSuccess")], 52)],
                 beside_advert=True))
    # The first line says why (the manager writes it: out of time, or the level's own way to lose).
    c.append(box("gameOver", "Level failed", ["Out of time!", "Try again?"],
                 [button("Restart", (0.5, 0), (-300, 50), (280, 120), GREEN, "Restart", [qm("Restart")], 48),
                  button("Skip", (0.5, 0), (0, 50), (280, 120), YELLOW, "Skip", [qm("OpenSkipWindow")], 48),
                  button("Home", (0.5, 0), (300, 50), (280, 120), BLUE, "Home", [qm("Home")], 48)],
                 beside_advert=True))
    c.append(box("SkipWindow", "Skip this level?", ["Move on to the next one."],
                 [button("Yes", (0.5, 0), (-200, 50), (320, 120), GREEN, "Yes", [call(GM, "watchvideo", "watchVideo")], 52),
                  button("No", (0.5, 0), (200, 50), (320, 120), RED, "No", [qm("SkipNo")], 52)]))
    stars = [panel("Star%d" % i, (0, 0.5), (30 + i * 160, 0), (130, 130), "#F5C542",
                   [], extra=[{"type": "Button", "onClick": [call("Canvas/rateBox/Dialog/Rating", "RateUsStarManager", "OnClicked", i)]}])
             for i in range(5)]
    rating = {"name": "Rating", "components": [
        rt((0.5, 1), (0, -170), (860, 160)),
        {"type": "RateUsStarManager", "stars": ["Canvas/rateBox/Dialog/Rating/Star%d" % i for i in range(5)],
         "buttonRateUs": "Canvas/rateBox/Dialog/RateButton", "buttonWriteUs": "Canvas/rateBox/Dialog/WriteButton"}],
        "children": stars}
    dialog = box("Dialog", "Enjoying Marlowind?", [], first=[rating], buttons=
                 [button("RateButton", (0.5, 0), (-200, 50), (340, 120), GREEN, "Rate us",
                         [call("Canvas/rateBox/Dialog/Rating", "RateUsStarManager", "Rateus"), qm("OffRateUS")], 48),
                  button("WriteButton", (0.5, 0), (-200, 50), (340, 120), BLUE, "Write us",
                         [call("Canvas/rateBox/Dialog/Rating", "RateUsStarManager", "SendEmail"), qm("OffRateUS")], 48),
                  button("Later", (0.5, 0), (200, 50), (340, 120), RED, "Later", [qm("OffRateUS")], 48)],
                 active=True)
    c.append({"name": "rateBox", "active": False, "components": [rt(stretch=True, size=(0, 0)), image("#00000066", None)],
              "children": [dialog]})
    # The tutorial: four steps (walk, take off, climb and stop, land) and a skip control.
    T = "Canvas/Tutorial"
    steps = [
        panel("Walk", (0.5, 1), (0, -140), (1100, 300), "#1E3A5FEE", [
            text("Say", wrap("Drag the stick (or use WASD / the arrows) to waddle around.", 44), 42,
                 r=rt((0.5, 1), (0, -20), (1040, 120))),
            button("Ok", (0.5, 0), (0, 20), (300, 124), GREEN, "Got it", [call(GM, "Tutorials", "tutorialOk")], 44)],
            active=False),
        panel("TakeOff", (0.5, 1), (0, -140), (1100, 300), "#1E3A5FEE", [
            text("Say", "Tap Take off (Space) to spread your wings.", 42, r=rt((0.5, 1), (0, -20), (1040, 120))),
            button("TakeOffButton", (0.5, 0), (0, 20), (300, 124), YELLOW, "Take off",
                   [call("HudSounds/TakeOff", "AudioSource", "Play"), call(GULL, "flying", "flyingin")], 44)],
            active=False),
        panel("Climb", (0.5, 1), (0, -140), (1100, 300), "#1E3A5FEE", [
            text("Say", "Hold Up (Q) to climb, then let go to stop.", 42, r=rt((0.5, 1), (0, -20), (1040, 120))),
            hold("ClimbButton", (0.5, 1), (0, -800), (220, 124), BLUE, "Up",
                 [call(GULL, "flying", "ups")], [call(GULL, "flying", "stop")])], active=False),
        panel("Land", (0.5, 1), (0, -140), (1100, 300), "#1E3A5FEE", [
            text("Say", "Tap Land (Space) to come back down.", 42, r=rt((0.5, 1), (0, -20), (1040, 120))),
            button("LandButton", (0.5, 0), (0, 20), (300, 124), GREEN, "Land",
                   [call(GULL, "flying", "FlyOFF")], 44)], active=False),
    ]
    c.append({"name": "Tutorial", "active": False, "components": [rt(stretch=True, size=(0, 0))], "children": steps})
    c.append(button("TutorialSkip", (1, 1), (-44, -44), (300, 124), RED, "Skip tutorial",
                    [call(GM, "Tutorials", "Skip")], 38, active=False))
    keys = {"type": "DesktopKeys",
            "axes": [{"axis": "Horizontal", "negative": "a", "positive": "d"},
                     {"axis": "Vertical", "negative": "s", "positive": "w"}],
            # Each key names its action: the player may rebind it, and a gamepad button presses it.
            "bindings": [{"key": k, "action": a, "control": "Canvas/" + ctl} for k, a, ctl in [
                ("space", "takeOff", "FlyonButton"), ("space", "takeOff", "FlyoffButton"),
                ("space", "takeOff", "Tutorial/TakeOff/TakeOffButton"), ("space", "takeOff", "Tutorial/Land/LandButton"),
                ("q", "climb", "FlyUpButton"), ("pageup", "climbAlt", "FlyUpButton"),
                ("q", "climb", "Tutorial/Climb/ClimbButton"), ("e", "descend", "FlyDownButton"),
                ("pagedown", "descendAlt", "FlyDownButton"), ("f", "attack", "Attackbtn"), ("p", "pause", "Pause"),
                ("escape", "pauseAlt", "Pause"),
                # Paused, the pause control is hidden: the same keys press Resume.
                ("p", "pause", "pauseWindow/Resume"), ("escape", "pauseAlt", "pauseWindow/Resume"), ("tab", "mission", "info"), ("left", "steerLeft", "leftbtn"),
                ("right", "steerRight", "rightbtn"), ("return", "ok", "infoBox/infoBoxOk"),
                ("return", "ok", "Tutorial/Walk/Ok"), ("g", "context", "Eat_Button"),
                ("g", "context", "DesBallon_Button"), ("g", "context", "DesBottle_Button"),
                ("g", "context", "Pick_Button"), ("g", "context", "Drop_Button"), ("g", "context", "Ride_Button"),
                ("g", "context", "Drink_Button"), ("g", "context", "Drive"), ("g", "context", "WalkFromDrive")]]}
    keys["axes"] = [{"axis": "Horizontal", "negative": "a", "positive": "d", "negativeAction": "turnLeft",
                     "positiveAction": "turnRight"},
                    {"axis": "Vertical", "negative": "s", "positive": "w", "negativeAction": "back",
                     "positiveAction": "forward"}]
    # The left-handed layout moves the stick and the action controls to the other side.
    side = ["Joystick", "FlyonButton", "FlyoffButton", "FlyUpButton", "FlyDownButton", "Attackbtn", "Eat_Button",
            "Drink_Button", "DesBallon_Button", "DesBottle_Button", "Pick_Button", "Drop_Button", "Ride_Button"]
    layout = {"type": "HudLayout", "mirrored": ["Canvas/" + n for n in side],
              "pairs": [{"a": "Canvas/leftbtn", "b": "Canvas/rightbtn"}],
              "joystick": {"path": "Canvas/Joystick", "component": "MovementJoystick"}}
    c += selfie_hud()
    return {"name": "Canvas", "components": [{"type": "Canvas"}, keys, layout], "children": c}


def selfie_hud():
    # The selfie's touch controls, on the left above the stick (clear of the flight controls of
    # the left-handed layout): Selfie ("Fire1", zone 0) while the pose is off; Snap ("Fire3", zone
    # 7) in its place and Put away ("Fire2", zone 1) beside it while it is on. Keys 1, 3 and 2
    # stand in for them.
    def shoot(name, label, fire, zone, pos):
        r = rt((0, 0), pos, (200, 124))
        return {"name": name, "components": [r, image(BLUE, raycast=False),
                                             {"type": "VirtualButton", "buttonName": fire, "zone": zone,
                                              "rect": screen_rect((0, 0), pos, (200, 124))}],
                "children": [text("Label", label, 40)]}
    controls = {"name": "Selfie", "active": False, "components": [rt(stretch=True, size=(0, 0))], "children": [
        shoot("Shoot", "Selfie", "Fire1", 0, (40, 540)), shoot("Snap", "Snap", "Fire3", 7, (40, 540)),
        shoot("PutAway", "Put away", "Fire2", 1, (260, 540))]}
    # Where the snap's picture went, for a few seconds.
    star = {"name": "Star", "components": [rt((0, 0.5), (70, 0), (80, 80)),
                                           {"type": "Image", "sprite": "sprites/ui/star.png", "raycastTarget": False},
                                           {"type": "ImageRotator", "MoveDirectionSpeed": -90}]}
    notice = {"name": "PhotoNotice", "active": False,
              "components": [rt((0.5, 0), (0, 200), (1100, 140)), image("#0B2233E6"),
                             {"type": "ShareNotice", "Message": {"path": "Canvas/PhotoNotice/Text", "component": "Text"},
                              "OpenFolderButton": "Canvas/PhotoNotice/Open", "showFor": 5}],
              "children": [star, text("Text", "", 34, align="MiddleLeft", r=rt((0, 0.5), (130, 0), (680, 120))),
                           button("Open", (1, 0.5), (-20, 0), (240, 116), GREEN, "Open folder",
                                  [call("Canvas/PhotoNotice", "ShareNotice", "OpenFolder")], 34)]}
    return [controls, notice]


def selfie():
    """The selfie pose of the playable gull: the phone in its wing, a wider view, and a snap."""
    return {"name": "Selfie", "components": [
        {"type": "AudioSource"},
        {"type": "TakeSelfi", "Mobile": [GULL + "/Seagull/Phone"], "Player": [GULL + "/Seagull"],
         "MainCamera": "PlayerRig/MainCam", "Cfpp": "Canvas/Selfie", "MiniMap": "MiniMap", "Pause": "Canvas/Pause",
         "Info": "Canvas/info", "Joystick": "Canvas/Joystick", "ObjCanvas": "Canvas/Targets",
         "ClickPic": "sounds/shutter.wav", "Notice": {"path": "Canvas/PhotoNotice", "component": "ShareNotice"}},
        {"type": "SelfieDock", "Stick": "Canvas/Joystick", "Controls": "Canvas/Selfie"}]}


def minimap():
    # North up, in a light frame; the gull is an arrow turned to its heading, the goals dots.
    arrows = ["sprites/ui/map_arrow%d.png" % i for i in range(16)]
    gull = {"name": "Gull", "components": [rt((0.5, 0.5), (0, 0), (50, 50)),
                                           {"type": "Image", "sprite": arrows[0], "raycastTarget": False}]}
    north = text("North", "N", 36, r=rt((0.5, 1), (0, -2), (48, 44)))
    return {"name": "MiniMap", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
        panel("Frame", (1, 1), (-38, -178), (332, 332), "#F2F5F8E6", []),
        {"name": "Map", "components": [rt((1, 1), (-44, -184), (320, 320)), image("#0E3B5CF0"),
                                       {"type": "MinimapPanel", "player": GULL, "gullIcon": "MiniMap/Map/Gull",
                                        "dot": PANEL, "headings": arrows, "worldRadius": 70}],
         "children": [north, gull]}]}


LV = "Levels/Level%d/Zone/%s"


def step(*calls):
    """A zone's switch events, replaced from the scene so that they can reach the manager:
    the calls given, then the level step (levelobjects.Execute)."""
    return {"components": {"EnableDisableObjects": {"trighrevent": list(calls) + [
        {"target": GM, "component": "levelobjects", "op": "Execute"}]}}}


def manager():
    quests = []
    for i in range(LEVELS):
        st, targets = L[i][0], L[i][1]
        quests.append({"name": "Level %d" % i, "statement": wrap(st, 36), "kill": bool(targets), "reach": False,
                       "eat": i in (0, 14),
                       "targets": [{"name": "Target Info", "target": n, "amount": a} for n, a in targets]})
    return {"name": GM, "components": [
        {"type": "AudioSource"},
        {"type": QM, "ZoneEnimies": ["Levels/Level%d/Zone" % i for i in range(LEVELS)],
         "zonePositions": ["Levels/Level%d/Start" % i for i in range(LEVELS)],
         "players": [GULL], "Hero": GULL, "MainCam": "PlayerRig/MainCam",
         "Bottles": "Levels/Level15/Zone/Bottles", "Glasses": "Levels/Level15/Zone/Glasses",
         "animals": ["Canvas/Targets/" + n for n in TARGET_LABELS],
         "TimerText": {"path": "Canvas/TimerPanel/TimerText", "component": "Text"},
         "NameText": {"path": "Canvas/NameText", "component": "Text"},
         "TotalObject_Text": {"path": "Canvas/CountPanel/TotalObject_Text", "component": "Text"},
         "CountObject_Text": {"path": "Canvas/CountPanel/CountObject_Text", "component": "Text"},
         "successBox": "Canvas/successBox", "gameOver": "Canvas/gameOver", "SkipWindow": "Canvas/SkipWindow",
         "GameOverText": {"path": "Canvas/gameOver/Line", "component": "Text"},
         "rateBox": "Canvas/rateBox", "CFPP": "Canvas/CFPP", "Joystick": "Canvas/Joystick", "Pause": "Canvas/Pause",
         "info": "Canvas/info", "Weather": "Canvas/Weather", "Attackbtn": "Canvas/Attackbtn",
         "FlyonButton": "Canvas/FlyonButton", "FlyoffButton": "Canvas/FlyoffButton",
         "FlyUpButton": "Canvas/FlyUpButton", "FlyDownButton": "Canvas/FlyDownButton",
         "leftbtn": "Canvas/leftbtn", "rightbtn": "Canvas/rightbtn", "MiniMap": "MiniMap",
         "TimerPanel": "Canvas/TimerPanel", "CountPanel": "Canvas/CountPanel", "pauseWindow": "Canvas/pauseWindow",
         "infoBox": "Canvas/infoBox", "infoBoxOk": "Canvas/infoBox/infoBoxOk", "questInfoPanel": "Canvas/questInfoPanel",
         "NotifyPanel": "Canvas/NotifyPanel",
         "NotifyText": {"path": "Canvas/NotifyPanel/NotifyText", "component": "Text"},
         "Score_Text": {"path": "Canvas/Wallet/Score_Text", "component": "Text"},
         "sound_touch": "sounds/click.wav", "levels": "levels/levels.json"},
        {"type": "Quests", "allQuests": quests},
        {"type": "CLProgress"},
        {"type": "watchvideo"},
        {"type": "Tutorials", "SkipButton": "Canvas/TutorialSkip", "tutorialPanel": "Canvas/Tutorial"},
        {"type": "dogsactive", "germanshepherds": GULL, "models": [GULL + "/Seagull"],
         "Anim": [{"path": GULL + "/Seagull", "component": "Animator"}], "joysticks": "Canvas/Joystick",
         "cams": "PlayerRig/MainCam", "Joystick": {"path": "Canvas/Joystick", "component": "MovementJoystick"},
         "PlayerTexture": ["textures/seagull/Seagull_skin%d.png" % i for i in range(5)]},
        # The costume levels' change points are the booth's stops: the booth opens when the
        # shopkeeper gets there.
        {"type": "levelobjects", "ShopKeeper": LV % (1, "ShopKeeper"), "Cloth_ChangePoint": LV % (1, "BoothStop"),
         "KeyPoint": LV % (3, "KeyPoint"), "Pet_PickPoint": LV % (5, "Crow"), "Drive_Point": LV % (6, "DrivePoint"),
         "ShopKeeper_Level7": LV % (6, "ShopKeeper"), "Cloth_ChangePoint_Level7": LV % (6, "BoothStop"),
         "Director_Model": LV % (7, "Director"), "TalkPoint": LV % (7, "TalkPoint"), "PickPoint": LV % (7, "PickPoint"),
         "AnimLevel8": [{"path": LV % (8, n), "component": "Animator"} for n in ("Kid", "Mum")],
         "ClapSound": LV % (8, "Claps"), "Kid": LV % (8, "Kid"), "CutCakePoint": LV % (8, "CutCakePoint"),
         "Female_Model": LV % (9, "Female"), "Male_Model": LV % (9, "Male"), "CarPoint": LV % (9, "Parked")},
        {"type": "EnemyEvents"},
        {"type": "WeatherMainScene", "Weather_Panel": "Canvas/Weather_Panel",
         "Weather_Particles": ["Weather/Rain", "Weather/Snow", "Weather/Wind"],
         "Sky": [
             {"skyTop": "#3C7DD9", "skyHorizon": "#CFE6F7", "skyBottom": "#8FA6B5", "fogColor": "#CFE6F7",
              "ambient": [0.45, 0.47, 0.52, 1]},
             {"skyTop": "#4A5968", "skyHorizon": "#8D99A3", "skyBottom": "#5E6A73", "fogColor": "#8D99A3",
              "ambient": [0.35, 0.37, 0.40, 1]},
             {"skyTop": "#9FB3C8", "skyHorizon": "#E6EEF5", "skyBottom": "#C9D3DC", "fogColor": "#E6EEF5",
              "ambient": [0.55, 0.57, 0.60, 1]},
             {"skyTop": "#5D7FA8", "skyHorizon": "#BFD2E0", "skyBottom": "#8FA0AD", "fogColor": "#BFD2E0",
              "ambient": [0.42, 0.44, 0.48, 1]}]},
        # Into a vehicle and out again (the free mode's car and bike).
        # Free mode's soaring gull (its HUD, model and camera live in level 24's zone) and the vehicles.
        {"type": "Tranformation", "Drive": "Canvas/Drive", "WalkFromDrive": "Canvas/WalkFromDrive",
         "rccCanvas": "Canvas/Driving", "drivingCam": "DriveCam", "MainControl": "Canvas/FlyonButton",
         "Fly": LV % (24, "SoarHud/Offer/Soar"), "Walk": LV % (24, "SoarHud/Walk"),
         "flyingCtrlCanvas": LV % (24, "SoarHud/Soaring"), "flyingRobo": [LV % (24, "FlyingGull")],
         "Cameras": [LV % (24, "SoarCam")]},
        # Level 10's crow respawn, and the vehicle-arrival checks of levels 1 and 6.
        {"type": "RespawnEnemy", "Enemys": ["prefabs/EnemyCrow.json"],
         "SpwanPoints": [LV % (10, "Perch0"), LV % (10, "Perch1")]},
        {"type": "PlayerTriggerEvents", "destination": LV % (24, "Parking"), "successPoints": [LV % (24, "Parking")]},
        # While the gull rides (the bike or car cutscene), the stick, the look pad, the peck and
        # the take-off stay hidden.
        {"type": "ControllsOff", "Player": GULL, "Joystick": "Canvas/Joystick", "PlayerCfpp": "Canvas/CFPP",
         "Singlefire": "Canvas/Attackbtn", "Multiplefire": "Canvas/FlyonButton"},
        {"type": "QuestProgress", "questPrefab": GM, "playerList": [GULL, None, None], "Maincam": "PlayerRig/MainCam"},
        {"type": "FreeQuests", "Player": GULL},
    ]}


def director():
    succ, fail = [], []
    for i in range(LEVELS):
        succ.append({"name": "Level %d" % i, "gameSuccessWait": SUCCESS_WAIT.get(i, 2.0),
                     "successCutscene": "Cutscenes/Celebrate", "isSuccessCutscen": True})
        fw = FAIL_WAIT.get(i)
        rec = {"name": "Level %d" % i, "gameOverWait": fw or 0, "isFailedCutscen": fw is not None}
        if fw is not None:
            rec["failedCutscene"] = "Cutscenes/Caught"
        fail.append(rec)
    return [
        {"name": "CutSceneManager", "components": [{"type": "GameCutSceneManager", "successCutscene": succ,
                                                    "failedCutscene": fail}]},
        {"name": "NotifyManager", "components": [{"type": "NotifyManager", "notifyPanel": "Canvas/Notice",
                                                  "startup_info": [{"info": [wrap(t, 44) for t in L[i][2]]} for i in range(LEVELS)],
                                                  "success_info": [wrap(L[i][3], 44) for i in range(LEVELS)],
                                                  "failed_info": [wrap(L[i][4], 44) for i in range(LEVELS)]}]},
        {"name": "Cutscenes", "children": [
            {"name": "Celebrate", "active": False,
             "components": [{"type": "FollowTarget", "target": GULL, "offset": [0, 1.2, 0]}],
             "children": [{"name": "Confetti", "components": [
                 {"type": "ParticleEmitter", "kind": "Burst", "shape": "Sphere", "shapeSize": [1.5, 0.5, 1.5],
                  "rate": 60, "lifetime": 1.6, "speed": 2.5, "size": 0.14, "color": "#F5C542",
                  "endColor": [1, 0.4, 0.6, 0], "gravity": 2}]}]},
            {"name": "Caught", "active": False,
             "components": [{"type": "FollowTarget", "target": GULL, "offset": [0, 0.8, 0]}],
             "children": [{"name": "Feathers", "components": [
                 {"type": "ParticleEmitter", "kind": "Burst", "shape": "Sphere", "shapeSize": [0.6, 0.6, 0.6],
                  "rate": 30, "lifetime": 1.2, "speed": 1.2, "size": 0.12, "color": "#FFFFFF",
                  "endColor": [1, 1, 1, 0], "gravity": 1}]}]}]},
    ]


def weather():
    def em(name, kind, color, rate, speed, size, gravity, active=False):
        return {"name": name, "active": active, "components": [
            {"type": "FollowTarget", "target": GULL, "offset": [0, 10, 0]},
            {"type": "ParticleEmitter", "kind": kind, "shape": "Box", "shapeSize": [40, 2, 40], "rate": rate,
             "lifetime": 2.5, "speed": speed, "size": size, "color": color, "endColor": [1, 1, 1, 0],
             "gravity": gravity, "maxParticles": 800}]}
    return {"name": "Weather", "children": [em("Rain", "Rain", "#AFC6E0", 300, 8, 0.08, 4),
                                            em("Snow", "Snow", "#FFFFFF", 120, 1, 0.12, 0.3),
                                            em("Wind", "Wind", "#E8F0F6", 80, 12, 0.1, 0)]}


def ride(levelno):
    return "Levels/Level%d/Zone" % (9 if levelno == 9 else 16)


def scene():
    objs = [
        {"name": "Environment", "components": [{"type": "RenderSettings", "skyTop": "#3C7DD9",
                                                "skyHorizon": "#CFE6F7", "skyBottom": "#8FA6B5", "fog": True,
                                                "fogColor": "#CFE6F7", "fogStart": 80, "fogEnd": 420,
                                                "ambient": [0.45, 0.47, 0.52, 1]}]},
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]},
         "components": [{"type": "Light", "color": "#FFF4E0", "intensity": 0.85}]},
        manager(),
        {"prefab": "World", "name": "World"},
        {"prefab": "Ambience", "name": "Ambience"},
        # The mate of level 3 and the chick of level 5 follow the gull once met.
        {"prefab": "Levels", "name": "Levels", "overrides": {
            "Level3/Zone/Mate": {"components": {"FollowTarget": {"target": GULL}}},
            "Level5/Zone/Chick": {"components": {"FollowTarget": {"target": GULL}}},
            # The cat of level 2 prowls the cliff top.
            "Level2/Zone/Cat": {"components": {"EnemyController": {
                "patrollingPoints": [LV % (2, "Prowl/P%d" % k) for k in range(10)]}}},
            # Level 5's crow struts round the nest.
            "Level5/Zone/Crow": {"components": {"EnemyController": {
                "patrollingPoints": [LV % (5, "Strut/P%d" % k) for k in range(5)]}}},
            # The zone switches that move a level on to its next step.
            "Level1/Zone/Stall": step(),
            "Level3/Zone/Mate/Meet": step(),
            "Level5/Zone/Chick/Found": step(),
            "Level6/Zone/Hat": step(),
            "Level6/Zone/DrivePoint": step(),
            "Level7/Zone/TalkPoint": step({"target": LV % (7, "Seat"), "component": "SitPlayer", "op": "Execute"}),
            "Level8/Zone/Present": step({"target": LV % (8, "PresentHold"), "component": "PickObject", "op": "Execute"}),
            "Level9/Zone/Hello": step(),
            "Level11/Zone/Fisherman": {"components": {"HumanPatrolling": {"Target": LV % (11, "Beat/P0")}}},
            "Level10/Zone/Boy": {"components": {"SeagullSnachFood": {"player": GULL,
                                                                     "playerfod": "Levels/Level10/Zone/Sandwich"}}},
            "Level24/Zone/Car": {"components": {"DriveZone": {
                "Manager": GM, "wheel": {"path": "Canvas/Driving/Wheel", "component": "MovementJoystick"}}}},
            "Level24/Zone/Parking/Sign": {"components": {"LookAtCam": {
                "cameraToLookAt": {"path": "PlayerRig/MainCam", "component": "Camera"}}}},
            "Level24/Zone/Bike": {"components": {"DriveZone": {
                "Manager": GM, "wheel": {"path": "Canvas/Driving/Wheel", "component": "MovementJoystick"}}}},
            "Level21/Zone/Dolphin": {"components": {"DolphinMover": {
                "mainPlayer": GULL, "Joystic": "Canvas/Joystick",
                "vehicleCamera": {"path": "PlayerRig/MainCam", "component": "VehicleCamera"}}}}}},
        # Free mode's hidden shells (tools/make-shells.py), woken by the hunt in free mode only.
        {"prefab": "Shells", "name": "Shells", "active": False},
        {"name": "ShellHunt", "components": [{"type": "ShellHunt", "shells": "Shells",
                                              "counterPanel": "Canvas/ShellCount", "counter": "Canvas/ShellCount/Text",
                                              "toast": "Canvas/ShellToast", "toastText": "Canvas/ShellToast/Text",
                                              "gull": {"path": GULL, "component": "flying"}}]},
        # The camera behind a vehicle while the gull drives it.
        {"name": "DriveCam", "active": False, "transform": {"position": [0, 4, -9], "rotation": [18, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 600},
                        {"type": "VehicleCamera", "distance": 9, "height": 1.6, "Angle": 16},
                        {"type": "CameraRotate", "RotCam": "DriveCam", "Maincam": "PlayerRig/MainCam"}]},
        {"name": "FlightLimits", "children": [{"name": "Left", "transform": {"position": [-150, 0, 0]}},
                                              {"name": "Right", "transform": {"position": [150, 0, 0]}}]},
        {"prefab": "PlayerRig", "name": "PlayerRig", "overrides": {
            "germanshepherds/Seagull": {"components": {"Ikscript": {"lookObj": "PlayerRig/MainCam"}}},
            "germanshepherds": {"components": {
            "flying": {"btn_flyin": "Canvas/FlyonButton", "btn_flyout": "Canvas/FlyoffButton",
                       "btn_up": "Canvas/FlyUpButton", "btn_down": "Canvas/FlyDownButton", "Questmanager": GM,
                       "Hero": GULL, "leftLimit": "FlightLimits/Left", "rightLimit": "FlightLimits/Right"},
            "Sprint": {"joystick": {"path": "Canvas/Joystick", "component": "MovementJoystick"}},
            "CollideObject": {"QuestM": {"path": GM, "component": QM},
                              "Eat_Button": "Canvas/Eat_Button", "Drink_Button": "Canvas/Drink_Button",
                              "DesBallon_Button": "Canvas/DesBallon_Button",
                              "DesBottle_Button": "Canvas/DesBottle_Button", "Pick_Button": "Canvas/Pick_Button",
                              "Drop_Button": "Canvas/Drop_Button", "Ride_Button": "Canvas/Ride_Button",
                              "CoughtCameraCutScen": "Cutscenes/Caught", "Friend": "Levels/Level3/Zone/Mate"},
            # Hopping on the car (level 9) or the bike (16): lists by level number, the other
            # numbers filled with the bike's own. The bike is caught in flight too: the flight
            # controls go with the rest (its three spare control slots).
            "BikeCutscene": {"Player": GULL + "/Seagull", "MainCam": "PlayerRig/MainCam",
                             "PlayerCfpp": "Canvas/FlyUpButton", "Singlefire": "Canvas/FlyDownButton",
                             "Multiplefire": "Canvas/FlyoffButton",
                             "Levelsmodels": [ride(n) + "/Ride" for n in range(17)],
                             "Waypoint": [ride(n) + "/RoadEnd" for n in range(17)],
                             "Playeron": [{"playeronbikea": [ride(n) + "/Ride/Rider"]} for n in range(17)],
                             "Joystick": "Canvas/Joystick", "Pause": "Canvas/Pause", "info": "Canvas/info",
                             "MiniMap": "MiniMap", "successSound": "sounds/successSound.wav"}}}}},
    ] + director() + [weather(), hud(), minimap(),
                      {"name": "HudSounds", "children": [{"name": "TakeOff", "components": [
                          {"type": "AudioSource", "clip": "sounds/TakeOff.wav", "playOnAwake": False,
                           "volume": 0.8}]}]},
                      {"prefab": "SettingsPanel", "name": "Settings"}, selfie()]
    return {"objects": objs}


if __name__ == "__main__":
    header = ("// Generated by tools/make-play-scene.py: the play scene. The manager object runs the level;\n"
              "// the world, the levels' zones and the player rig are prefabs; the HUD is the Canvas.\n")
    OUT.write_text(header + json.dumps(scene(), indent=1) + "\n")
