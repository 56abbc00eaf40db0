#pragma once

// One game controller, read like Input: "down" and "up" are true for exactly one frame and
// injected changes show from the next frame on. The desktop backend (SDL's game-controller
// API, hot-plug included) feeds it; scripts and tests feed it through a virtual pad.
// Buttons are named by position (south is A on an Xbox pad, cross on a PlayStation pad).

#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace mw {

enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Gamepad {
  public:
    static bool connected();
    static const std::string& name();
    static bool button(PadButton b);
    static bool buttonDown(PadButton b);
    static bool buttonUp(PadButton b);
    static bool anyButtonDown();
    // Sticks -1..1 with +y up; triggers 0..1.
    static float axis(PadAxis a);
    static Vec2 leftStick() { return Vec2(axis(PadAxis::LeftX), axis(PadAxis::LeftY)); }
    static Vec2 rightStick() { return Vec2(axis(PadAxis::RightX), axis(PadAxis::RightY)); }

    // A button press taken by a game control this frame, so menus leave it alone.
    static void markUsed(PadButton b);
    static bool used(PadButton b);

    // Rumble where the pad has it; counted for tests either way.
    static void rumble(float strength, float seconds);
    static int rumbleCount();
    static void setRumbleHandler(std::function<void(float strength, float seconds)> fn);

    // "south", "leftShoulder", ... and back.
    static const char* buttonName(PadButton b);
    static std::optional<PadButton> buttonByName(const std::string& n);
    static const char* axisName(PadAxis a);
    static std::optional<PadAxis> axisByName(const std::string& n);

    // ---- injection (the backend, or tests without one) ----
    static void injectConnected(bool on, const std::string& name = "");
    static void injectButton(PadButton b, bool down);
    static void injectAxis(PadAxis a, float value);

    // ---- the virtual pad for scripts and tests ----
    // Where SDL is there, the virtual pad is SDL's own virtual joystick and travels the same
    // path as a real pad; without it, the same calls inject here directly.
    class VirtualPad {
      public:
        virtual ~VirtualPad() = default;
        virtual bool attach() = 0;
        virtual void detach() = 0;
        virtual void setButton(PadButton b, bool down) = 0;
        virtual void setAxis(PadAxis a, float value) = 0;
    };
    static void setVirtualPad(VirtualPad* pad);
    static bool attachVirtual();
    static void detachVirtual();
    static void setVirtualButton(PadButton b, bool down);
    static void setVirtualAxis(PadAxis a, float value);

    // From Input::beginFrame and Input::reset.
    static void beginFrame();
    static void reset();
};

}  // namespace mw
