#pragma once

// Game controllers through SDL's game-controller API: the first pad plugged in drives the
// game; hot-plug opens the next one when it goes. Scripts and tests get SDL's own virtual
// joystick, so a headless run takes the very path a real pad takes.

#include <SDL.h>

#include <memory>

#include "platform/input/Gamepad.h"

namespace mw {

class Gamepads final : public Gamepad::VirtualPad {
  public:
    // Loads SDL and starts its controller support; null (with a log line) when it cannot.
    static std::unique_ptr<Gamepads> start();
    ~Gamepads() override;

    // Controller events from the window's event loop.
    void handle(const SDL_Event& e);
    // Headless: reads the events itself. Both: then hands the pad's state to Gamepad.
    void pumpEvents();
    void update();

    bool attach() override;
    void detach() override;
    void setButton(PadButton b, bool down) override;
    void setAxis(PadAxis a, float value) override;

  private:
    Gamepads() = default;
    void openFirst();
    void close();

    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    SDL_Joystick* virtual_ = nullptr;
    int virtualIndex_ = -1;
};

// The running program's controllers (null when none were started); the window forwards to it.
Gamepads* gamepads();

}  // namespace mw
