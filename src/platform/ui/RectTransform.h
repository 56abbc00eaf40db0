#pragma once

// Screen-UI rectangles. Every UI object carries a RectTransform; its rect is laid out inside
// the rect of the nearest parent that has one, and a canvas at the top of its tree stands for
// the whole 1920x1080 reference screen. All rects are in reference pixels, origin lower left.

#include "platform/core/Object.h"

namespace mw {

inline constexpr float kUiReferenceWidth = 1920.0f;
inline constexpr float kUiReferenceHeight = 1080.0f;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

// The reference screen in a window: one uniform scale, min(w/1920, h/1080). The top canvas
// spans the whole window (wider or taller than 1920x1080 in reference units when the window
// is not 16:9), so a control anchored to an edge sits at that edge of the window.
struct UiScaler {
    float scale = 1;
    Vec2 offset{0.0f};  // window pixels of the reference screen's lower left corner

    static UiScaler forWindow(int windowW, int windowH);
    Vec2 toWindow(Vec2 ref) const { return offset + ref * scale; }
    Vec2 toReference(Vec2 window) const { return (window - offset) / scale; }
};

Rect toWindow(const Rect& ref, int windowW, int windowH);
Vec2 windowToReference(Vec2 window, int windowW, int windowH);

// A laid-out parent: its rect and the scale its children's offsets and sizes are taken in.
struct UiFrame {
    Rect rect{0, 0, kUiReferenceWidth, kUiReferenceHeight};
    Vec2 scale{1.0f};
};

// What a top canvas covers: the whole window in reference units, so edge anchors reach the
// window's edges at any shape.
UiFrame screenFrame();

class RectTransform : public Component {
    MW_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Where this rect sits on the reference screen. The object's local scale (x, y) scales
    // it about its pivot and carries down to its children; position and rotation of the
    // Transform play no part in UI layout.
    Rect screenRect() const;
    Rect windowRect(int windowW, int windowH) const { return toWindow(screenRect(), windowW, windowH); }
    // This rect laid out in a given parent frame.
    UiFrame layout(const UiFrame& parent) const;
};

namespace ui {
// The frame an object's children are laid out in (objects without a RectTransform pass
// their parent's frame through; a top canvas is the reference screen).
UiFrame frameOf(const GameObject& go);
}  // namespace ui

}  // namespace mw
