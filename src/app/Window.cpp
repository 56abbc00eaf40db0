/*
 * Owns an SDL window with its GL context and turns SDL's event queue into the game's own input,
 * focus and screen-size reports. Window::open() starts video and creates window and context,
 * pumpEvents() then drains the queue through handle() once a frame, and close() undoes as much as
 * open() got done. Mouse and finger positions depend on the size and scale that updateSize()
 * stored last. The windowmode functions build on this: open() picks the driver, attachRenderer()
 * needs the context to be current, and applySettings() passes changed settings to the renderer and
 * window.
 */
#include "app/Window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "app/Gamepads.h"
#include "app/SdlApi.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"
#include "platform/input/Input.h"
#include "platform/prefs/Settings.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/PadNavigation.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiSystem.h"

namespace mw {
namespace {

// Key names reach Input in lower case, so SDL's "Left Shift" becomes "left shift". The lambda
// takes unsigned char because tolower is undefined for negative values, which bytes beyond ASCII
// could be.
std::string keyName(SDL_Keycode k) {
    std::string n = sdl().GetKeyName(k);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Extra buttons follow on from the three above: SDL's 4 becomes 3 and 5 becomes 4.
            return b - 1;
    }
}

// Finger ids from SDL are large numbers; the mouse's touch is finger 0.
int fingerId(SDL_FingerID id) {
    // The remainder is 0 to 999999, so the result is 1 to 1000000 and can't be the mouse's 0. Id
    // 2500007, for example, becomes 500008.
    return 1 + static_cast<int>(static_cast<uint64_t>(id) % 1000000u);
}

InputField* focusedField() {
    World* w = World::currentOrNull();
    UiSystem* ui = w ? w->subsystem<UiSystem>() : nullptr;
    return ui ? ui->focusedField() : nullptr;
}

}  // namespace

Window::~Window() {
    close();
}

// On failure this returns false with the reason in `error`. The first two failures have nothing to
// undo; the later ones call close(), after the SDL error text has been copied, because cleaning up
// may change it.
bool Window::open(const Options& o, std::string& error) {
    if (!loadSdl(error)) return false;
    if (sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + sdl().GetError();
        return false;
    }
    sdlStarted_ = true;
    // The driver is known only once video has started, and SDL may return null, which a
    // std::string must not be given.
    driver_ = sdl().GetCurrentVideoDriver() ? sdl().GetCurrentVideoDriver() : "";
    links::setRealWindow(driver_ != "offscreen" && driver_ != "dummy");
    if (driver_ != "offscreen" && driver_ != "dummy")
        share::setClipboardWriter(
            [](const std::string& t) { return sdl().SetClipboardText(t.c_str()) == 0; });
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    const windowmode::GlRequest gl = windowmode::glRequest();
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl.major);
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl.minor);
    sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                          gl.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    if (gl.alphaBits > 0) sdl().GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alphaBits);
    // Touches arrive as finger events; we make our own mouse touch, so no synthetic copies.
    sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // High-DPI lets the drawable have more pixels than the window has units, which is why
    // updateSize() keeps a scale for each axis.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = sdl().CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(o.width, 1), std::max(o.height, 1), flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + sdl().GetError();
        close();
        return false;
    }
    context_ = sdl().GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL ") + (gl.es ? "ES " : "") + std::to_string(gl.major) +
                "." + std::to_string(gl.minor) + " context: " + sdl().GetError();
        close();
        return false;
    }
    // The swap interval belongs to the current context, so this comes before the v-sync calls.
    sdl().GL_MakeCurrent(window_, context_);
    // V-sync where the driver has it (adaptive first); the off-screen driver has none.
    if (o.vsync && sdl().GL_SetSwapInterval(-1) != 0) sdl().GL_SetSwapInterval(1);
    if (!o.vsync) sdl().GL_SetSwapInterval(0);
    updateSize();
    return true;
}

// May be called repeatedly, as after a failed open() followed by the destructor: each handle is
// cleared once released, and SDL isn't called for what was never started. The context goes before
// its window, and the clipboard writer, which calls SDL, is reset before video stops.
void Window::close() {
    links::setRealWindow(false);
    share::resetClipboardWriter();
    if (context_) sdl().GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) sdl().DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) sdl().QuitSubSystem(SDL_INIT_VIDEO);
    sdlStarted_ = false;
}

// Works out how many drawable pixels one window unit covers: a 1280x720 window with a 2560x1440
// drawable gives 2 on both axes. A drawable without a size falls back to the window's, and a
// window side of 0 gives a scale of 1 instead of a division by zero.
void Window::updateSize() {
    int ww = 0, wh = 0;
    sdl().GetWindowSize(window_, &ww, &wh);
    sdl().GL_GetDrawableSize(window_, &drawW_, &drawH_);
    if (drawW_ <= 0 || drawH_ <= 0) {
        drawW_ = ww;
        drawH_ = wh;
    }
    toDrawX_ = ww > 0 ? static_cast<float>(drawW_) / ww : 1.0f;
    toDrawY_ = wh > 0 ? static_cast<float>(drawH_) / wh : 1.0f;
    // With no usable size, Screen keeps the last one it was given.
    if (drawW_ > 0 && drawH_ > 0) Screen::setSize(drawW_, drawH_);
}

// Once a close is requested this keeps returning false until resetCloseRequest(). The window
// itself stays open, so a caller can ask the player first and carry on.
bool Window::pumpEvents() {
    if (!window_) return false;
    // The on-screen keyboard (text entry on the desktop) follows the focused field.
    bool wantText = focusedField() != nullptr;
    // SDL is called only when its state differs from what is wanted. The focus is read before the
    // queue is drained, so a change made by this frame's events takes effect on the next call.
    if (wantText != (sdl().IsTextInputActive() == SDL_TRUE)) {
        if (wantText)
            sdl().StartTextInput();
        else
            sdl().StopTextInput();
    }
    SDL_Event e;
    while (sdl().PollEvent(&e))
        handle(e);
    updateSize();
    // Runs after the queue so that controllers plugged in or removed this frame have been dealt
    // with first.
    if (Gamepads* pads = gamepads()) pads->update();
    return !closeRequested_;
}

void Window::handle(const SDL_Event& e) {
    // Input wants pixels with the origin at the lower left.
    auto mousePx = [&](int x, int y) {
        // With a scale of 2 and a drawable 1440 high, a mouse y of 100 becomes 1440 - 200 = 1240.
        return Vec2{x * toDrawX_, static_cast<float>(drawH_) - y * toDrawY_};
    };
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Display::reportFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Display::reportFocus(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Done in mid-queue so that pointer events later in the same batch are
                    // converted with the new size.
                    updateSize();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            bool taken = false;
            if (InputField* f = focusedField()) {
                // A focused field takes editing keys (repeats included) before the game sees them,
                // in order with the text typed. A Backspace it took is not passed on as well: the
                // UI would take it a second time after the frame's text (typing fast, "Gull" after
                // a Backspace in one frame came out "Gul").
                if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    f->backspace();
                    taken = true;
                }
                // Enter isn't marked as taken, so unlike Backspace it also reaches Input.
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) f->submit();
            }
            if (!e.key.repeat && !taken) Input::injectKey(keyName(e.key.keysym.sym), true);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Gamepads* pads = gamepads()) pads->handle(e);
            break;
        case SDL_TEXTINPUT:
            if (World* w = World::currentOrNull()) w->service<UiSystem>().textInput(e.text.text);
            break;
        case SDL_KEYUP:
            // Passed on whatever has the focus, so a key pressed before a field was focused
            // doesn't stay held in Input.
            Input::injectKey(keyName(e.key.keysym.sym), false);
            break;
        case SDL_MOUSEMOTION: {
            Vec2 p = mousePx(e.motion.x, e.motion.y);
            Input::injectMousePosition(p);
            if (mouseDown_) Input::injectTouchMove(0, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Vec2 p = mousePx(e.button.x, e.button.y);
            Input::injectMousePosition(p);
            Input::injectMouseButton(mouseButton(e.button.button), down);
            // The left button is the desktop's single finger.
            if (e.button.button == SDL_BUTTON_LEFT && down != mouseDown_) {
                mouseDown_ = down;
                if (down)
                    Input::injectTouchDown(0, p);
                else
                    Input::injectTouchUp(0, p);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions from the top left, so they scale by the
            // drawable directly, without toDrawX_ or toDrawY_. A y of 0.25 on 1440 pixels becomes
            // 1080.
            Vec2 p{e.tfinger.x * drawW_, (1.0f - e.tfinger.y) * drawH_};
            int id = fingerId(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                Input::injectTouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                Input::injectTouchMove(id, p);
            else
                Input::injectTouchUp(id, p);
            break;
        }
        default:
            break;
    }
}

void Window::setFullscreen(bool on) {
    if (!window_ || driver_ == "offscreen" || driver_ == "dummy") return;
    if (sdl().SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarning(std::string("cannot change to ") + (on ? "full screen" : "a window") + ": " +
                   sdl().GetError());
    // Refreshed at once, so that code running before the next pumpEvents() already sees the new
    // size.
    updateSize();
}

void Window::swap() {
    if (window_) sdl().GL_SwapWindow(window_);
}

namespace windowmode {

std::unique_ptr<Window> open(bool offscreen, bool fullscreen, int width, int height) {
    bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    // An SDL_VIDEODRIVER set by the user overrides the missing-display fallback but not an
    // explicit `offscreen`, since setenv replaces the value. This must happen before w->open(),
    // where SDL chooses its driver.
    if (offscreen || (noDisplay && !std::getenv("SDL_VIDEODRIVER"))) {
        if (!offscreen) logInfo("no display: rendering off-screen");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    auto w = std::make_unique<Window>();
    Window::Options o;
    o.width = width;
    o.height = height;
    o.fullscreen = fullscreen && !offscreen;
    o.hidden = offscreen;
    std::string err;
    if (!w->open(o, err)) {
        logError(err);
        return nullptr;
    }
    return w;
}

namespace {

// What the window paints over the UI: the frame-rate counter and the gamepad's focus ring.
void drawOverlay(UiPainter& p, int w, int h) {
    World* world = World::currentOrNull();
    if (!world) return;
    if (auto* nav = PadNavigation::of(*world))
        if (auto ring = nav->ringRect()) {
            const Rect r = toWindow(*ring, w, h);
            // The ring is 6 pixels thick at scale 1 and never under 3: a scale of 0.25 would give
            // 1.5.
            const float t = std::max(3.0f, 6.0f * UiScaler::forWindow(w, h).scale);
            const Color c{1.0f, 0.85f, 0.2f, 1.0f};
            // The horizontal strips include the corners and the vertical ones don't, so the four
            // meet around the rectangle without overlapping.
            p.quad(r.x - t, r.y - t, r.w + 2 * t, t, c);
            p.quad(r.x - t, r.y + r.h, r.w + 2 * t, t, c);
            p.quad(r.x - t, r.y, t, r.h, c);
            p.quad(r.x + r.w, r.y, t, r.h, c);
        }
    if (Settings::showFps()) {
        static float smoothed = 0;
        const float dt = static_cast<float>(world->unscaledDeltaTime());
        // The first frame with a positive time seeds the average; after that each moves it by a
        // twentieth of the difference. From 60, one frame at 30 FPS gives 60 - 1.5 = 58.5. A dt of
        // 0 is skipped, as it can't be divided by.
        if (dt > 0) smoothed = smoothed <= 0 ? 1 / dt : smoothed + (1 / dt - smoothed) * 0.05f;
        const float px = std::max(14.0f, 32.0f * UiScaler::forWindow(w, h).scale);
        const std::string label = std::to_string(static_cast<int>(std::lround(smoothed))) + " FPS";
        const Vec2 size = p.measure(label, px);
        // Bottom middle: the stick and the flight controls keep the corners.
        const float x = (static_cast<float>(w) - size.x) / 2;
        p.quad(x - 8, 8, size.x + 16, px + 8, Color{0, 0, 0, 0.55f});
        p.text(label, x, 12, px, Color{1, 1, 1, 1});
    }
}

}  // namespace

// Cheap enough for each frame, as an unchanged revision returns at once. The statics are shared by
// the whole process, and a revision counts as applied even with no renderer or window, so attach
// the renderer before the first call.
void applySettings(World& world, Window* window) {
    static uint64_t applied = 0;
    static bool first = true;
    if (Settings::revision() == applied) return;
    applied = Settings::revision();
    if (Renderer* r = Renderer::of(world)) {
        // At start the machine's own choice stands (no multisampling on a software rasteriser)
        // until the player picks one.
        if (!first || Settings::isStored("shadows")) r->setShadows(Settings::shadows());
        if (!first || Settings::isStored("antiAliasing")) r->setAntiAliasing(Settings::antiAliasing());
        // The fixed scale is set only with Auto off, so that it doesn't override the automatic
        // one.
        r->setAutoRenderScale(Settings::autoRenderScale());
        if (!Settings::autoRenderScale()) r->setRenderScale(Settings::renderScale());
    }
    // The first pass can switch to full screen but not out of it, so a window opened full screen
    // by its caller stays that way until a setting changes.
    if (window && (!first || Settings::fullscreen())) window->setFullscreen(Settings::fullscreen());
    first = false;
}

Renderer* attachRenderer(World& world) {
    auto r = std::make_unique<Renderer>(world);
    if (!r->ok()) {
        logError("cannot start the renderer: " + r->error());
        return nullptr;
    }
    logInfo("renderer: " + r->glInfo());
    // A software rasteriser pays for every pixel: it starts on the "Auto" render scale, and
    // without FXAA (a sixth to a quarter more CPU a frame at 1280x720; the player may turn it on).
    if (r->software()) {
        Settings::setMachineDefault("renderScale", Settings::kAutoRenderScale);
        Settings::setMachineDefault("antiAliasing", 0);
    }
    r->uiDrawer = [](UiPainter& p, int w, int h) {
        drawUiModel(p, w, h);
        drawOverlay(p, w, h);
    };
    return &world.addSubsystem(std::move(r));
}

bool writeScreenshot(World& world, const std::string& file, const Texture* frame) {
    // Declared out here because `frame` may point to it after the block below ends.
    Texture shot;
    if (!frame) {
        Renderer* r = Renderer::of(world);
        if (!r || !r->captureFrame(shot)) {
            logError("no frame to write to " + file);
            return false;
        }
        frame = &shot;
    }
    std::string png = image::encodePng(frame->width, frame->height, 4, frame->rgba.data());
    std::string err;
    if (png.empty() || !Application::writeFileSafe(file, png, &err)) {
        logError("cannot write the screenshot " + file + ": " + err);
        return false;
    }
    logInfo("screenshot " + std::to_string(frame->width) + "x" + std::to_string(frame->height) + " written");
    return true;
}

}  // namespace windowmode

}  // namespace mw
