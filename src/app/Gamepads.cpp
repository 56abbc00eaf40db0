/*
 * Connects SDL controllers to the Gamepad input layer in both directions. For reading, events open
 * or close one pad, and update copies its buttons and axes into Gamepad once per call. For
 * scripted play, the virtual pad methods write to an SDL virtual joystick, whose state comes back
 * through that same reading path. start must succeed before any of this works, and the destructor
 * undoes its registrations before it shuts SDL's controller support down.
 */
#include "app/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/SdlApi.h"

#include "platform/core/Log.h"

namespace mw {
namespace {

Gamepads* gRunning = nullptr;

// Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, and the clamp
// brings it back.
float stick(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

Gamepads* gamepads() {
    return gRunning;
}

std::unique_ptr<Gamepads> Gamepads::start() {
    std::string err;
    if (!loadSdl(err)) {
        logWarning("no gamepads: " + err);
        return nullptr;
    }
    // An off-screen surface never has the focus that SDL otherwise asks of a pad's input.
    if (const char* d = std::getenv("SDL_VIDEODRIVER"); d && std::string(d) == "offscreen")
        sdl().SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (sdl().InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logWarning(std::string("no gamepads: ") + sdl().GetError());
        return nullptr;
    }
    std::unique_ptr<Gamepads> g(new Gamepads());
    gRunning = g.get();
    Gamepad::setVirtualPad(g.get());
    // The handler holds a plain pointer to this object, which is why the destructor replaces it
    // with an empty one. Both motors get the same level: a strength of 0.5 becomes 32767.
    Gamepad::setRumbleHandler([p = g.get()](float strength, float seconds) {
        if (!p->pad_) return;
        const auto level = static_cast<Uint16>(strength * 65535.0f);
        // Pads without a motor say so; rumble is a nicety, so that is all.
        sdl().GameControllerRumble(p->pad_, level, level, static_cast<Uint32>(seconds * 1000.0f));
    });
    // Picks up a pad that is already plugged in. An added event for the same pad later does no
    // harm, since openFirst returns at once while a pad is open.
    g->openFirst();
    return g;
}

Gamepads::~Gamepads() {
    Gamepad::setVirtualPad(nullptr);
    Gamepad::setRumbleHandler({});
    close();
    // Handles are closed before the virtual device is detached, and everything before the
    // subsystem they belong to quits.
    if (virtual_) sdl().JoystickClose(virtual_);
    if (virtualIndex_ >= 0) sdl().JoystickDetachVirtual(virtualIndex_);
    sdl().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (gRunning == this) gRunning = nullptr;
}

void Gamepads::openFirst() {
    if (pad_) return;
    for (int i = 0; i < sdl().NumJoysticks(); ++i) {
        if (!sdl().IsGameController(i)) continue;
        pad_ = sdl().GameControllerOpen(i);
        if (!pad_) continue;
        padId_ = sdl().JoystickInstanceID(sdl().GameControllerGetJoystick(pad_));
        const char* n = sdl().GameControllerName(pad_);
        Gamepad::injectConnected(true, n ? n : "gamepad");
        return;
    }
}

void Gamepads::close() {
    if (!pad_) return;
    sdl().GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    Gamepad::injectConnected(false);
}

void Gamepads::handle(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        openFirst();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && e.cdevice.which == padId_) {
        close();
        openFirst();  // another pad still plugged in takes over
    }
}

void Gamepads::pumpEvents() {
    SDL_Event e;
    // The queue is drained first, so that update reads the pad that is open after all plug and
    // unplug events.
    while (sdl().PollEvent(&e))
        handle(e);
    update();
}

void Gamepads::update() {
    if (!pad_) return;
    // The index is cast straight to both enumerations, so PadButton must keep SDL's button order.
    // The second bound stops at the buttons SDL knows.
    for (int i = 0; i < static_cast<int>(PadButton::Count) && i < SDL_CONTROLLER_BUTTON_MAX; ++i)
        Gamepad::injectButton(
            static_cast<PadButton>(i),
            sdl().GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(i)) != 0);
    auto axis = [&](SDL_GameControllerAxis a) { return sdl().GameControllerGetAxis(pad_, a); };
    // SDL's y axes grow downwards; the game's sticks point up for forward.
    Gamepad::injectAxis(PadAxis::LeftX, stick(axis(SDL_CONTROLLER_AXIS_LEFTX)));
    Gamepad::injectAxis(PadAxis::LeftY, -stick(axis(SDL_CONTROLLER_AXIS_LEFTY)));
    Gamepad::injectAxis(PadAxis::RightX, stick(axis(SDL_CONTROLLER_AXIS_RIGHTX)));
    Gamepad::injectAxis(PadAxis::RightY, -stick(axis(SDL_CONTROLLER_AXIS_RIGHTY)));
    Gamepad::injectAxis(PadAxis::LeftTrigger, stick(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    Gamepad::injectAxis(PadAxis::RightTrigger, stick(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
}

bool Gamepads::attach() {
    if (virtualIndex_ >= 0) return true;
    virtualIndex_ = sdl().JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualIndex_ < 0) {
        logError(std::string("cannot attach a virtual gamepad: ") + sdl().GetError());
        return false;
    }
    // Opened here too, so its buttons and axes can be set; the added event opens it as a pad.
    virtual_ = sdl().JoystickOpen(virtualIndex_);
    return virtual_ != nullptr;
}

void Gamepads::detach() {
    if (virtual_) sdl().JoystickClose(virtual_);
    virtual_ = nullptr;
    if (virtualIndex_ >= 0) sdl().JoystickDetachVirtual(virtualIndex_);
    virtualIndex_ = -1;
}

void Gamepads::setButton(PadButton b, bool down) {
    if (virtual_ && b != PadButton::Count)
        sdl().JoystickSetVirtualButton(virtual_, static_cast<int>(b), down ? 1 : 0);
}

void Gamepads::setAxis(PadAxis a, float v) {
    // NaN would pass through the clamp and has no defined integer value, so non-finite input is
    // dropped and the axis keeps its last position.
    if (!virtual_ || a == PadAxis::Count || !std::isfinite(v)) return;
    v = std::clamp(v, -1.0f, 1.0f);
    // Back to SDL's sense: y down.
    if (a == PadAxis::LeftY || a == PadAxis::RightY) v = -v;
    // Full forward on a stick, 1, was flipped to -1 and is stored as -32767; update flips it again
    // and reports 1. Triggers have no negative half, so they stop at 0.
    auto raw = static_cast<Sint16>(std::lround(v * 32767.0f));
    if (a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger)
        raw = static_cast<Sint16>(std::max<int>(0, raw));
    sdl().JoystickSetVirtualAxis(virtual_, static_cast<int>(a), raw);
}

}  // namespace mw
