/*
 * Turns gamepad events that arrive at any moment into a state that holds still for a frame. The
 * inject calls write only pending fields; beginFrame publishes them once per frame and works out
 * the press and release edges, and the query calls read the published side. The virtual pad calls
 * go to an attached backend pad if there is one, else straight to the inject calls. All of it
 * lives in one PadState reached through ps(), which reset rebuilds while keeping the backend's
 * registrations.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"

namespace mw {
namespace {

constexpr size_t kButtons = static_cast<size_t>(PadButton::Count);
constexpr size_t kAxes = static_cast<size_t>(PadAxis::Count);

// Entry i names the enumerator with value i, as the lookups cast between the two. Keep the order
// in step with PadButton, and give a new button its name here.
const std::array<const char*, kButtons> kButtonNames = {
    "south",      "east",         "west",          "north",  "back",     "guide",    "start",    "leftStick",
    "rightStick", "leftShoulder", "rightShoulder", "dpadUp", "dpadDown", "dpadLeft", "dpadRight"};
const std::array<const char*, kAxes> kAxisNames = {"leftX",  "leftY",       "rightX",
                                                   "rightY", "leftTrigger", "rightTrigger"};

// Has two sides: the fields the queries read, and the pending ones that collect injected changes
// until beginFrame copies them over.
struct PadState {
    bool connected = false;
    std::string name;
    std::array<bool, kButtons> held{}, down{}, up{}, used{};
    std::array<float, kAxes> axes{};
    // Injected since the last frame.
    bool pendingConnected = false;
    // Set by injectConnected even when the state stays the same, so that a new name still gets
    // published.
    bool connectChanged = false;
    std::string pendingName;
    std::array<bool, kButtons> pendingHeld{};
    std::array<bool, kButtons> pressedSince{};  // a press and release before one frame still presses
    std::array<float, kAxes> pendingAxes{};
    int rumbles = 0;
    std::function<void(float, float)> rumbleHandler;
    // Not owned: nothing here deletes it, so the pad must outlive its registration. reset keeps
    // the pointer.
    Gamepad::VirtualPad* virtualPad = nullptr;
    bool virtualAttached = false;
};

PadState& ps() {
    static PadState s;
    return s;
}

// The clamp keeps the index inside the arrays, but it would turn Count into the last button.
// Callers therefore test for Count first.
size_t idx(PadButton b) {
    return std::min(static_cast<size_t>(b), kButtons - 1);
}
size_t idx(PadAxis a) {
    return std::min(static_cast<size_t>(a), kAxes - 1);
}

}  // namespace

bool Gamepad::connected() {
    return ps().connected;
}
const std::string& Gamepad::name() {
    return ps().name;
}
bool Gamepad::button(PadButton b) {
    return b != PadButton::Count && ps().held[idx(b)];
}
bool Gamepad::buttonDown(PadButton b) {
    return b != PadButton::Count && ps().down[idx(b)];
}
bool Gamepad::buttonUp(PadButton b) {
    return b != PadButton::Count && ps().up[idx(b)];
}
bool Gamepad::anyButtonDown() {
    return std::any_of(ps().down.begin(), ps().down.end(), [](bool d) { return d; });
}
float Gamepad::axis(PadAxis a) {
    return a == PadAxis::Count ? 0.0f : ps().axes[idx(a)];
}

// The mark lasts until the next beginFrame. It does not change what button or buttonDown return;
// code that shares a button has to ask used itself.
void Gamepad::markUsed(PadButton b) {
    if (b != PadButton::Count) ps().used[idx(b)] = true;
}
bool Gamepad::used(PadButton b) {
    return b != PadButton::Count && ps().used[idx(b)];
}

// Counted only while a pad is connected, with or without a handler. The handler gets limited
// values: a strength of 1.5 arrives as 1, and 8 seconds as 5.
void Gamepad::rumble(float strength, float seconds) {
    auto& s = ps();
    if (!s.connected) return;
    ++s.rumbles;
    if (s.rumbleHandler) s.rumbleHandler(std::clamp(strength, 0.0f, 1.0f), std::clamp(seconds, 0.0f, 5.0f));
}
int Gamepad::rumbleCount() {
    return ps().rumbles;
}
void Gamepad::setRumbleHandler(std::function<void(float, float)> fn) {
    ps().rumbleHandler = std::move(fn);
}

const char* Gamepad::buttonName(PadButton b) {
    return b == PadButton::Count ? "" : kButtonNames[idx(b)];
}
std::optional<PadButton> Gamepad::buttonByName(const std::string& n) {
    for (size_t i = 0; i < kButtons; ++i)
        if (n == kButtonNames[i]) return static_cast<PadButton>(i);
    return std::nullopt;
}
const char* Gamepad::axisName(PadAxis a) {
    return a == PadAxis::Count ? "" : kAxisNames[idx(a)];
}
std::optional<PadAxis> Gamepad::axisByName(const std::string& n) {
    for (size_t i = 0; i < kAxes; ++i)
        if (n == kAxisNames[i]) return static_cast<PadAxis>(i);
    return std::nullopt;
}

// Queries see the change at the next beginFrame. Disconnecting also clears the pending buttons and
// axes, so a pad that returns does not start with old input held.
void Gamepad::injectConnected(bool on, const std::string& name) {
    auto& s = ps();
    s.pendingConnected = on;
    s.pendingName = on ? name : "";
    s.connectChanged = true;
    if (!on) {
        s.pendingHeld.fill(false);
        s.pendingAxes.fill(0.0f);
    }
}
void Gamepad::injectButton(PadButton b, bool down) {
    if (b == PadButton::Count) return;
    auto& s = ps();
    s.pendingHeld[idx(b)] = down;
    // A release leaves this set, which is how beginFrame learns of a tap that ended before it ran.
    if (down) s.pressedSince[idx(b)] = true;
}
void Gamepad::injectAxis(PadAxis a, float v) {
    if (a == PadAxis::Count) return;
    // Has to come before the clamp, which lets NaN through. Infinities become 0 as well, not the
    // end of the range.
    if (!std::isfinite(v)) v = 0;
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    // Triggers run from 0 to 1 and sticks from -1 to 1, so -0.5 is kept for leftX but becomes 0
    // for leftTrigger.
    ps().pendingAxes[idx(a)] = std::clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
}

void Gamepad::setVirtualPad(VirtualPad* pad) {
    auto& s = ps();
    s.virtualPad = pad;
    // The new pad has not been attached yet, whatever the state of the one before it.
    s.virtualAttached = false;
}
bool Gamepad::attachVirtual() {
    auto& s = ps();
    if (s.virtualPad) {
        // Attaches once; further calls just report success. After a failure the flag stays false,
        // so the next call tries again.
        if (!s.virtualAttached) s.virtualAttached = s.virtualPad->attach();
        return s.virtualAttached;
    }
    injectConnected(true, "Virtual Controller");
    return true;
}
void Gamepad::detachVirtual() {
    auto& s = ps();
    if (s.virtualPad) {
        if (s.virtualAttached) s.virtualPad->detach();
        s.virtualAttached = false;
        return;
    }
    injectConnected(false);
}
// An attached backend pad takes the change itself. Otherwise it is injected directly and shows at
// the next beginFrame.
void Gamepad::setVirtualButton(PadButton b, bool down) {
    auto& s = ps();
    if (s.virtualPad && s.virtualAttached)
        s.virtualPad->setButton(b, down);
    else
        injectButton(b, down);
}
void Gamepad::setVirtualAxis(PadAxis a, float v) {
    auto& s = ps();
    if (s.virtualPad && s.virtualAttached)
        s.virtualPad->setAxis(a, v);
    else
        injectAxis(a, v);
}

// Call once per frame before input is read: a second call in the same frame would wipe the down
// and up edges.
void Gamepad::beginFrame() {
    auto& s = ps();
    if (s.connectChanged) {
        // Logs real changes only; a repeated connect with another name updates the name silently.
        if (s.pendingConnected != s.connected)
            logInfo(s.pendingConnected ? "gamepad connected: " + s.pendingName : "gamepad disconnected");
        s.connected = s.pendingConnected;
        s.name = s.pendingName;
        s.connectChanged = false;
    }
    s.used.fill(false);
    for (size_t i = 0; i < kButtons; ++i) {
        // A tap between two frames has pendingHeld false but pressedSince true, so this frame
        // reports down and held. The next frame finds both false and reports up. Without a
        // connection `now` is false, so a lost pad releases its held buttons through up.
        const bool now = s.connected && (s.pendingHeld[i] || s.pressedSince[i]);
        // Both edges compare with last frame's held, so held must be overwritten after them.
        s.down[i] = now && !s.held[i];
        s.up[i] = !now && s.held[i];
        s.held[i] = now;
        s.pressedSince[i] = false;
    }
    for (size_t i = 0; i < kAxes; ++i)
        s.axes[i] = s.connected ? s.pendingAxes[i] : 0.0f;
}

void Gamepad::reset() {
    auto& s = ps();
    auto* pad = s.virtualPad;
    bool attached = s.virtualAttached;
    // Moved out before the assignment below, which would otherwise destroy the handler.
    auto handler = std::move(s.rumbleHandler);
    // A real pad stays plugged in across a reset: the backend tells again if it changes.
    const bool connected = s.connected;
    const std::string name = s.name;
    s = PadState{};
    s.virtualPad = pad;
    s.virtualAttached = attached;
    s.rumbleHandler = std::move(handler);
    // The connection survives only with a backend pad registered; one that was merely injected is
    // dropped with its name. Setting the pending copy too keeps both sides in agreement.
    s.connected = s.pendingConnected = connected && pad;
    s.name = s.pendingName = s.connected ? name : "";
}

}  // namespace mw
