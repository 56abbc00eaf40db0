#pragma once

// The desktop window: SDL2 with an OpenGL 3.3 core context. Where there is no display,
// SDL's "offscreen" video driver gives the same context through EGL, so the same code
// renders real pixels on CI machines.

#include <functional>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace mw {

class Window {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        bool hidden = false;
        std::string title = "Marlowind";
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const Options& o, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    // Feeds pending events to Input, Screen and Display; false once the window was closed.
    bool pumpEvents();
    void swap();

    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    const std::string& videoDriver() const { return driver_; }
    bool closeRequested() const { return closeRequested_; }
    // After a close was answered with "not yet" (the question before quitting).
    void resetCloseRequest() { closeRequested_ = false; }
    void setFullscreen(bool on);

  private:
    void handle(const SDL_Event& e);
    void updateSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawW_ = 0, drawH_ = 0;
    float toDrawX_ = 1, toDrawY_ = 1;  // window coordinates to drawable pixels (high-DPI)
    bool mouseDown_ = false;
    bool closeRequested_ = false;
    bool sdlStarted_ = false;
    std::string driver_;
};

class World;
class Renderer;
class Texture;

// Pieces of the program's window mode (kept here so the program's main loop stays short).
namespace windowmode {
// The GL context the window asks for: 3.3 core on the desktop, ES 3.0 (WebGL 2) in the browser,
// where the page's buffer needs an alpha channel to take the renderer's multisampled frame
// (ES resolves samples only between buffers of one format).
struct GlRequest {
    int major = 3, minor = 3;
    bool es = false;
    int alphaBits = 0;
};
GlRequest glRequest();
// Opens the game window; `offscreen` (or no display at all) renders through SDL's off-screen
// driver instead, at the same size. Null and a logged error when it cannot.
std::unique_ptr<Window> open(bool offscreen, bool fullscreen, int width = 1280, int height = 720);
// Adds a GL renderer to the world (the window's context must be current); null on failure.
Renderer* attachRenderer(World& world);
// Runs frames at the display's rate with real frame times until the window closes, the game
// quits or a bound is reached; the last frame drawn is read into lastFrame when given.
// `beforeFrame` runs before each frame (scripted play) and ends the run by returning false.
void run(World& world, Window& window, std::optional<double> seconds, std::optional<long> frames,
         Texture* lastFrame, const std::function<bool()>& beforeFrame = {});
// The player's graphics and window settings, when they changed since the last call (the
// window may be null: headless screenshots).
void applySettings(World& world, Window* window);
// Reads the frame now on screen and writes it as PNG.
bool writeScreenshot(World& world, const std::string& file, const Texture* frame = nullptr);
}  // namespace windowmode

}  // namespace mw
