#pragma once

// SDL2, loaded when the window opens rather than linked: Debian's SDL2 brings some fifty
// libraries (X11, Wayland, sound servers) that a headless run would load for nothing.

#include <SDL.h>

#include <string>

namespace mw {

// The SDL functions the window calls.
// clang-format off
#define MW_SDL_FUNCTIONS(X) \
    X(CreateWindow) \
    X(Delay) \
    X(DestroyWindow) \
    X(GL_CreateContext) \
    X(GL_DeleteContext) \
    X(GL_GetDrawableSize) \
    X(GL_MakeCurrent) \
    X(GL_SetAttribute) \
    X(GL_SetSwapInterval) \
    X(GL_SwapWindow) \
    X(GetCurrentDisplayMode) \
    X(GetCurrentVideoDriver) \
    X(GetError) \
    X(GetKeyName) \
    X(GetPerformanceCounter) \
    X(GetPerformanceFrequency) \
    X(GameControllerClose) \
    X(GameControllerGetAxis) \
    X(GameControllerGetButton) \
    X(GameControllerGetJoystick) \
    X(GameControllerName) \
    X(GameControllerOpen) \
    X(GameControllerRumble) \
    X(GetWindowSize) \
    X(InitSubSystem) \
    X(IsGameController) \
    X(JoystickAttachVirtual) \
    X(JoystickClose) \
    X(JoystickDetachVirtual) \
    X(JoystickInstanceID) \
    X(JoystickOpen) \
    X(JoystickSetVirtualAxis) \
    X(JoystickSetVirtualButton) \
    X(NumJoysticks) \
    X(IsTextInputActive) \
    X(PollEvent) \
    X(QuitSubSystem) \
    X(SetClipboardText) \
    X(SetHint) \
    X(SetWindowFullscreen) \
    X(StartTextInput) \
    X(StopTextInput)
// clang-format on

struct SdlApi {
#define MW_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    MW_SDL_FUNCTIONS(MW_SDL_MEMBER)
#undef MW_SDL_MEMBER
};

// Loads SDL2 on first call; null, with the reason, when it cannot be loaded.
const SdlApi* loadSdl(std::string& error);
// The loaded SDL2 (only after a successful loadSdl).
const SdlApi& sdl();

}  // namespace mw
