#pragma once

// The on-screen controls kit: named buttons and axes fed by on-screen buttons, touch zones,
// desktop keys and injection (scripts, tests). Read it like Input: "down" and "up" are true
// for exactly one frame, and injected changes show from the next frame on.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace mw {

class VirtualButton;
class TouchZone;

class VirtualControls {
  public:
    static bool getButton(const std::string& name);      // held
    static bool getButtonDown(const std::string& name);  // pressed this frame
    static bool getButtonUp(const std::string& name);    // released this frame
    static float getAxis(const std::string& name);       // -1..1

    // ---- injection (scripts, tests); a down and up before one frame still make a press ----
    static void setButtonDown(const std::string& name);
    static void setButtonUp(const std::string& name);
    // Stays until set again; 0 hands the axis back to keys and touches.
    static void setAxis(const std::string& name, float value);

    // ---- touch zones by index; every index starts shown ----
    static void showZone(int index);
    static void hideZone(int index);
    static bool isZoneShown(int index);
    // Raised by each change of what is shown: the UI hides the buttons of a hidden zone.
    static uint64_t zonesVersion();

    // ---- desktop keys standing in for the on-screen controls ----
    static void mapKey(const std::string& key, const std::string& button);
    static void mapAxisKeys(const std::string& axis, const std::string& negativeKey,
                            const std::string& positiveKey);
    static void unmapAxisKeys(const std::string& axis, const std::string& negativeKey,
                              const std::string& positiveKey);
    static void clearKeyMap();
    static void useDefaultKeyMap();
    // "key -> name" lines, for help screens and the README.
    static std::vector<std::string> describeKeyMap();

    // ---- used by the frame loop and the kit's components ----
    static void beginFrame();  // from Input::beginFrame
    static void reset();       // from Input::reset
    static void publishAxis(const std::string& name, float value);
    static void withdrawAxis(const std::string& name);
    static void add(VirtualButton* b);
    static void remove(VirtualButton* b);
    static void add(TouchZone* z);
    static void remove(TouchZone* z);
    // Window pixels (origin lower left) to the canvas's reference units, the space the UI
    // draws in: touches land where the pictures are at every window shape.
    static Vec2 toReference(Vec2 pixels);
    // Where a control takes touches, in the same units: its own laid-out rect when it has a
    // RectTransform (the picture drawn is the area pressed), else its rect field, which is
    // given on a 1920x1080 screen stretched over the whole window.
    // Rects here are x, y, width, height.
    static Vec4 touchRect(const VirtualButton& b);
    static Vec4 touchRect(const TouchZone& z);
    static Vec4 stretchedToReference(Vec4 rect);
    // The UI layer tells where an object of its is laid out (false: not a UI object).
    using LaidOut = bool (*)(const GameObject& go, Vec4& rect);
    static void setLayout(LaidOut f);
    static bool laidOut(const GameObject& go, Vec4& rect);
};

// Rect fields are x, y, width, height in the 1920x1080 reference screen, origin lower left.
bool insideRect(Vec4 rect, Vec2 referencePoint);

// An on-screen button: held while a touch or the mouse presses inside its rect.
class VirtualButton : public Component {
    MW_COMPONENT(VirtualButton)
  public:
    std::string buttonName;
    Vec4 rect{0.0f, 0.0f, 160.0f, 160.0f};
    int zone = -1;  // the touch zone index it belongs to; -1: none, always shown
    SceneEvent onPress;
    SceneEvent onRelease;

    bool pressed() const { return pressed_; }
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    friend class VirtualControls;
    bool pressed_ = false;
    bool reported_ = false;
};

// A screen area: a press that begins inside holds its button while the finger stays down,
// and dragging drives its axes (full value at dragSpeed reference pixels per second).
class TouchZone : public Component {
    MW_COMPONENT(TouchZone)
  public:
    int index = 0;
    std::string buttonName;
    std::string axisName;          // horizontal drag
    std::string verticalAxisName;  // vertical drag
    Vec4 rect{0.0f, 0.0f, 1920.0f, 1080.0f};
    float dragSpeed = 1000;

    void ShowZone(int i) { VirtualControls::showZone(i); }
    void HideZone(int i) { VirtualControls::hideZone(i); }
    bool held() const { return !captured_.empty(); }
    void onEnable() override;
    void onDisable() override;

  private:
    friend class VirtualControls;
    std::vector<int> captured_;  // pointer ids
};

}  // namespace mw
