#pragma once

// The GL renderer (OpenGL 3.3 core; shaders in the subset shared with GLSL ES 3.00), split by
// concern: Shaders.cpp, ScenePass.cpp, ShadowPass.cpp, UiPainter.cpp, Capture.cpp.
// It needs a current GL context when it is made and whenever it draws; the window (or an
// off-screen surface) adds it to the world, and it draws in the frame's render phase:
// cameras with target textures, then the screen's cameras by depth, then the screen UI.
// Headless runs have no renderer: Renderer::of(world) is null there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace mw {

class Camera;
class Font;

// Screen-space drawing for the UI, in window pixels with the origin at the lower left.
class UiPainter {
  public:
    virtual ~UiPainter() = default;
    // uv: x, y, w, h of the texture (origin top left); null texture: flat colour.
    virtual void quad(float x, float y, float w, float h, Color c,
                      const std::shared_ptr<Texture>& tex = nullptr, Vec4 uv = {0, 0, 1, 1}) = 0;
    // A quad turned `degrees` counter-clockwise about its centre.
    virtual void quadTurned(float x, float y, float w, float h, Color c, const std::shared_ptr<Texture>& tex,
                            Vec4 uv, float /*degrees*/) {
        quad(x, y, w, h, c, tex, uv);
    }
    // A filled pie from `start` turning `amount` (0..1) of a full turn, for radial fills.
    virtual void radial(float x, float y, float w, float h, Color c, float amount,
                        const std::shared_ptr<Texture>& tex, Vec4 uv) = 0;
    // Text with its baseline box: x, y is the lower left of the first line's box; px is the
    // line height in window pixels.
    virtual void text(const std::string& s, float x, float y, float px, Color c) = 0;
    virtual Vec2 measure(const std::string& s, float px) const = 0;
    // The font of the next text() and measure() calls: a file under content/fonts, "" for the
    // default one. An unknown or broken font falls back to the default.
    virtual void setFont(const std::string& /*name*/) {}
    virtual void clip(float x, float y, float w, float h) = 0;
    virtual void noClip() = 0;
};

class Renderer : public Subsystem {
  public:
    // Needs a current GL context; check ok() afterwards.
    explicit Renderer(World& world);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* of(World& w) { return w.subsystem<Renderer>(); }

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    std::string glInfo() const;

    // The frame: every enabled camera and every camera asked to render once, then the UI.
    void render() override;
    void drawFrame(int width, int height);
    // Renders a camera into its target texture now and reads the pixels back into it.
    bool renderCamera(Camera& cam);
    // The last drawn frame of the screen (RGBA8, top row first). Read it before the swap.
    bool captureFrame(Texture& out);
    // The last whole frame's mesh draws (shadow map and scene, every camera) and their triangles.
    struct FrameStats {
        int draws = 0;
        int64_t triangles = 0;
    };
    FrameStats lastFrameStats() const { return lastStats_; }
    // Bytes the GPU holds for pictures and fonts, mipmaps included (a software renderer's
    // are the process's own memory).
    int64_t textureBytes() const;
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }
    int64_t framesDrawn() const { return framesDrawn_; }

    // Anti-aliasing: samples per pixel of the screen's scene (0 or 1: off). Cameras with targets
    // draw without it. msaa() is what the context gave.
    void setMsaa(int samples);
    int msaa() const;
    // The player's anti-aliasing switch: 4x multisampling on a GPU; on a software rasteriser,
    // or wherever multisampling is missing, FXAA on the finished scene.
    void setAntiAliasing(bool on);
    void setFxaa(bool on);
    bool fxaaActive() const;  // FXAA ran on the last frame
    bool software() const;    // Mesa's llvmpipe or softpipe: every pixel costs the CPU
    void setShadows(bool on);
    // Percent of the screen's pixels the scene is drawn at (50..100); the UI stays sharp.
    void setRenderScale(int percent);
    int renderScale() const;
    // "Auto": the scale follows the frame times the frame loop reports, to hold 60 fps.
    void setAutoRenderScale(bool on);
    void reportFrameTime(double seconds);

    // Draws the screen UI; set by whoever attaches the renderer (the window: the UI model).
    std::function<void(UiPainter&, int w, int h)> uiDrawer;
    bool drawUi = true;
    // The next drawn frame leaves the UI out (a photo of the scene alone); the one after has it
    // again, whatever becomes of whoever asked.
    void skipUiOnce() { skipUiOnce_ = true; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    World& world_;
    bool ok_ = false;
    std::string error_;
    FrameStats lastStats_;
    int frameW_ = 0, frameH_ = 0;
    int64_t framesDrawn_ = 0;
    bool skipUiOnce_ = false;
};

// Capture helpers for game code; they do nothing (false) where nothing draws.
namespace capture {
// The whole drawn screen as RGBA8, Screen::width() x Screen::height().
bool screen(Texture& out);
// RGBA8 pixels to RGB8 (drops alpha), rows kept in order.
std::vector<uint8_t> toRgb(const Texture& t);
// Renders `cam` once into a new w x h picture and returns it as RGB8 (empty on failure);
// the camera's own target is left as it was.
std::vector<uint8_t> renderCameraRgb(Camera& cam, int w, int h);
// This frame is drawn without the UI (controls, banners, counters and notices alike), so that
// screen() at its end reads the scene alone. Only this frame: nothing has to switch it back.
void withoutUiThisFrame();
}  // namespace capture

}  // namespace mw
