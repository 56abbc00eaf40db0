#pragma once

// Keys, mouse and touches for game code, and one injection interface that the window
// backend, scripts and tests all feed. State changes made by injection between two frames
// show in the next frame: "down" and "up" are true for exactly one frame.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace mw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};       // pixels, origin lower left
    Vec2 deltaPosition{0.0f};  // since the last frame
};

// Key names are lower-case SDL-style names: "a", "space", "escape", "left", "return", "left shift".
class Input {
  public:
    static bool getKey(const std::string& key);
    static bool getKeyDown(const std::string& key);
    static bool getKeyUp(const std::string& key);
    static bool anyKeyDown();
    // The keys that went down this frame, in no particular order.
    static std::vector<std::string> keysDown();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();
    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    // ---- injection (window backend, scripts, tests) ----
    static void injectKey(const std::string& key, bool down);
    static void injectMouseButton(int button, bool down);
    static void injectMousePosition(Vec2 pixels);
    // A finger going down, moving and lifting; the phases follow from the calls.
    static void injectTouchDown(int fingerId, Vec2 pixels);
    static void injectTouchMove(int fingerId, Vec2 pixels);
    static void injectTouchUp(int fingerId, Vec2 pixels);
    static void injectTouchCancel(int fingerId);

    // While held (a full-screen advert is up) the game's controls read as let go: the virtual
    // buttons and axes and the keys that stand in for them. Screen presses still reach the
    // top-most control, so the advert's own close works. Counted: each hold needs its release.
    static void holdGameControls(bool on);
    static bool gameControlsHeld();

    // Called by the frame loop at the start of each frame: applies what was injected,
    // then lets the virtual controls read the new state.
    static void beginFrame();
    // Back to nothing held, for a fresh run; the virtual controls and device counters too.
    static void reset();
};

// The drawable size in pixels (1920x1080 headless, the window's size in window mode).
class Screen {
  public:
    static int width();
    static int height();
    static void setSize(int w, int h);
};

}  // namespace mw
