#!/bin/sh
# Renders the main-menu tutorial's pictures with the game itself: each script under
# docs/shots/tutorial/ is played headless and its last frame cut to the part that shows the gull,
# at twice the size the tutorial cards show it (300 x 210). Needs a built program
# (build/default/marlowind) and Pillow (Debian: python3-pil). The PNGs are committed; run this
# only to change them.
set -e
cd "$(dirname "$0")/.."
BIN=build/default/marlowind
SHOTS=docs/shots/tutorial
OUT=content/sprites/tutorial
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

"$BIN" --headless --data-dir "$TMP/data" --script "$SHOTS/prep.json" >/dev/null
shot() {  # name, scene ("" for the first scene), script
    # Each run gets its own copy of the prepared save: one saved game admits one running game.
    cp -r "$TMP/data" "$TMP/data-$1"
    if [ -n "$2" ]; then
        "$BIN" --headless --scene "$2" --data-dir "$TMP/data-$1" --script "$3" --window 1280x720 \
            --screenshot "$TMP/$1.png" >/dev/null
    else
        "$BIN" --headless --data-dir "$TMP/data-$1" --script "$3" --window 1280x720 --screenshot "$TMP/$1.png" >/dev/null
    fi
}
shot tap MainMenu "$SHOTS/tap.json" &
shot fun MainMenu "$SHOTS/fun.json" &
shot modes MainMenu "$SHOTS/modes.json" &
wait
shot map MainMenu "$SHOTS/map.json" &
shot turn Demo "$SHOTS/turn.json" &
shot walk Demo "$SHOTS/walk.json" &
wait
shot takeoff Demo "$SHOTS/takeoff.json" &
shot wardrobe InAppPurchase docs/shots/wardrobe.json &
shot dress InAppPurchase "$SHOTS/dress.json" &
wait
cp docs/play-beach.png "$TMP/flight.png"

# name: left, top, width of the cut in the 1280 x 720 frame (the height follows the card, 10:7).
/usr/bin/python3 - "$TMP" "$OUT" <<'PY'
import sys
from PIL import Image
tmp, out = sys.argv[1], sys.argv[2]
cuts = {
    "tap": (450, 230, 380), "fun": (400, 250, 480), "modes": (20, 120, 420), "map": (100, 230, 640),
    "turn": (440, 330, 400), "walk": (420, 340, 440), "takeoff": (420, 250, 460),
    "wardrobe": (360, 180, 400), "dress": (360, 180, 400), "flight": (340, 150, 600),
}
for name, (x, y, w) in cuts.items():
    img = Image.open(f"{tmp}/{name}.png").convert("RGB")
    h = round(w * 0.7)
    img.crop((x, y, x + w, y + h)).resize((600, 420), Image.LANCZOS).save(f"{out}/{name}.png", optimize=True)
PY
echo "tutorial pictures written to $OUT"
