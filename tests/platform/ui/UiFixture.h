/*
 * Gives UI tests a fixed 1920x1080 window and helpers that inject a pointer state and then run a
 * frame, so each call is one frame the UI sees. A tap is therefore two frames, a press and a
 * release at the same spot.
 */
#pragma once

#include <string>

#include "platform/core/TestComponents.h"
#include "platform/ui/Ui.h"
#include "support/TestWorld.h"

namespace mw::test {

class UiTest : public WorldTest {
  public:
    UiTest() { Screen::setSize(1920, 1080); }
    ~UiTest() override { Screen::setSize(1920, 1080); }

    // One frame with the pointer as given (window pixels).
    void pointer(Vec2 window, bool down) {
        Input::injectMousePosition(window);
        Input::injectMouseButton(0, down);
        step();
    }
    void tap(Vec2 window) {
        pointer(window, true);
        pointer(window, false);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames(1);
        }
    }
    UiSystem& ui() { return world.service<UiSystem>(); }
    template <class T>
    T& get(const std::string& path) {
        // A reference cannot be empty, so a missing component is reported and the whole run stops.
        T* c = obj(path).getComponent<T>();
        if (!c) {
            ADD_FAILURE() << path << " has no " << T::kTypeName;
            std::abort();
        }
        return *c;
    }
    int hits(const std::string& path) { return get<Probe>(path).hits; }

  private:
};

}  // namespace mw::test
