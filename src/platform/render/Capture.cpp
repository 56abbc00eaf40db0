// Reading drawn pixels back: the screen, camera targets, and the capture helpers for game code.
#include "platform/render/Camera.h"
#include "platform/render/RenderInternal.h"

namespace mw {

void readPixels(int w, int h, Texture& out) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows start at the bottom; textures start at the top.
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = px.data() + y * row;
        uint8_t* b = px.data() + (h - 1 - y) * row;
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
    out.setPixels(w, h, std::move(px));
}

bool Renderer::captureFrame(Texture& out) {
    if (!ok_ || frameW_ <= 0 || frameH_ <= 0) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    readPixels(frameW_, frameH_, out);
    // The screen has no use for alpha; a capture is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return true;
}

namespace capture {
bool screen(Texture& out) {
    World* w = World::currentOrNull();
    Renderer* r = w ? Renderer::of(*w) : nullptr;
    return r && r->captureFrame(out);
}

std::vector<uint8_t> toRgb(const Texture& t) {
    std::vector<uint8_t> out;
    size_t n = static_cast<size_t>(t.width) * t.height;
    if (t.rgba.size() < n * 4) return out;
    out.resize(n * 3);
    for (size_t i = 0; i < n; ++i) {
        out[i * 3] = t.rgba[i * 4];
        out[i * 3 + 1] = t.rgba[i * 4 + 1];
        out[i * 3 + 2] = t.rgba[i * 4 + 2];
    }
    return out;
}

void withoutUiThisFrame() {
    World* w = World::currentOrNull();
    if (Renderer* r = w ? Renderer::of(*w) : nullptr) r->skipUiOnce();
}

std::vector<uint8_t> renderCameraRgb(Camera& cam, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    auto keep = cam.targetTexture;
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    cam.targetTexture = t;
    bool drawn = cam.render();
    cam.targetTexture = keep;
    return drawn ? toRgb(*t) : std::vector<uint8_t>{};
}
}  // namespace capture

}  // namespace mw
