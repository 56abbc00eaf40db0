/*
 * Turns window focus reports into pause notifications. reportFocus updates the shared flag first,
 * then calls the plain listeners, then raises the event, so paused() already gives the new state
 * inside a handler.
 */
#include "platform/render/Display.h"

#include "platform/core/Log.h"

namespace mw {
namespace {
bool gPaused = false;
std::vector<std::function<void(bool)>>& listeners() {
    static std::vector<std::function<void(bool)>> l;
    return l;
}
}  // namespace

Event<bool>& Display::onPause() {
    static Event<bool> e;
    return e;
}

void Display::addPauseListener(std::function<void(bool)> fn) {
    listeners().push_back(std::move(fn));
}

void Display::clearPauseListeners() {
    listeners().clear();
}

bool Display::paused() {
    return gPaused;
}

void Display::reportFocus(bool focused) {
    if (gPaused == !focused) return;
    gPaused = !focused;
    logInfo(gPaused ? "app paused (focus lost)" : "app resumed (focus back)");
    // Looping over a copy lets a listener add or clear listeners without invalidating the
    // iteration.
    auto snapshot = listeners();
    for (auto& fn : snapshot)
        fn(gPaused);
    onPause().raise(gPaused);
}

}  // namespace mw
