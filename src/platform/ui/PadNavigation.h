#pragma once

// Menus with a gamepad: the d-pad moves a focus ring between the controls on screen, south
// clicks the focused one, east backs out (a shown Close, Back, No or Later control). A press
// that a game control already took this frame is left alone, and touching the screen puts
// the ring away. A focused slider takes d-pad left / right as its own steps.

#include <optional>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace mw {

class Selectable;

class PadNavigation : public Subsystem {
  public:
    explicit PadNavigation(World& world) : world_(world) {}
    static PadNavigation* of(World& w) { return w.subsystem<PadNavigation>(); }

    void afterUpdate() override;

    // The focused control while it is on screen and usable; else null.
    Selectable* focused() const;
    // Where the ring goes, in reference pixels.
    std::optional<Rect> ringRect() const;
    // Moves the focus as a d-pad press would: dx, dy each -1, 0 or 1.
    void move(int dx, int dy);

  private:
    bool usable(const Selectable& s) const;

    World& world_;
    Ref<Selectable> focus_;
};

}  // namespace mw
