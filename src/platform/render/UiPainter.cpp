// The screen UI's painter: quads, radial fills and text in window pixels, batched by texture.
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/RenderInternal.h"

namespace mw {

using gl::UiVertex;

namespace {
// The pixels a whole texture spans when its uv part fills w x h.
Vec2 uiShownSize(float w, float h, Vec4 uv) {
    // A zero uv extent shows no measurable part of the texture and would divide by zero, so the
    // size comes back empty. Otherwise a 64 pixel wide quad showing half the texture (uv.z of 0.5)
    // gives 128; abs covers mirrored uvs with a negative extent.
    if (uv.z == 0 || uv.w == 0) return {};
    return {std::abs(w / uv.z), std::abs(h / uv.w)};
}
}  // namespace

// Draws the queued triangles with the texture they were queued for and empties the queue. State
// that applies to a whole draw call (texture, scissor) may change only after this has run.
void Renderer::Impl::flushUi() {
    if (uiVerts.empty()) return;
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts.size() * sizeof(UiVertex)), uiVerts.data(),
                 GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, uiTexBound);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts.size()));
    uiVerts.clear();
}

void Renderer::Impl::useTex(GLuint t) {
    if (t != uiTexBound) {
        // The queue must go out before uiTexBound changes, because flushUi binds whatever
        // uiTexBound holds at that moment.
        flushUi();
        uiTexBound = t;
    }
}

void Renderer::Impl::pushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                              Color c) {
    // The corners run round the rectangle from (x0, y0), and the two triangles share the diagonal
    // from a to d.
    UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
        d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    uiVerts.insert(uiVerts.end(), {a, b, d, a, d, e});
}

void Renderer::Impl::quad(float x, float y, float w, float h, Color c, const std::shared_ptr<Texture>& tex,
                          Vec4 uv) {
    // Leaving before useTex means that an invisible quad does not break the current batch.
    if (c.a <= 0.0f || w <= 0 || h <= 0) return;
    useTex(tex ? texture(tex, uiShownSize(w, h, uv)) : white);
    // uv is top-left based; y here grows upwards.
    pushQuad(x, y, x + w, y + h, uv.x, uv.y + uv.w, uv.x + uv.z, uv.y, c);
}

void Renderer::Impl::quadTurned(float x, float y, float w, float h, Color c,
                                const std::shared_ptr<Texture>& tex, Vec4 uv, float degrees) {
    if (c.a <= 0.0f || w <= 0 || h <= 0) return;
    useTex(tex ? texture(tex, uiShownSize(w, h, uv)) : white);
    // With y growing upwards, a positive angle turns the quad counterclockwise about its centre.
    const float a = degrees * kPi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const Vec2 ctr{x + w / 2, y + h / 2};
    auto at = [&](float dx, float dy, float u, float v) {
        return UiVertex{ctr.x + dx * cs - dy * sn, ctr.y + dx * sn + dy * cs, u, v, c.r, c.g, c.b, c.a};
    };
    const float hw = w / 2, hh = h / 2;
    // uv is top-left based; y here grows upwards.
    UiVertex p0 = at(-hw, -hh, uv.x, uv.y + uv.w), p1 = at(hw, -hh, uv.x + uv.z, uv.y + uv.w),
             p2 = at(hw, hh, uv.x + uv.z, uv.y), p3 = at(-hw, hh, uv.x, uv.y);
    uiVerts.insert(uiVerts.end(), {p0, p1, p2, p0, p2, p3});
}

// Fills a share of the rectangle as a fan of triangles round its centre, starting at the top and
// running clockwise; an amount of 0.25 covers the upper right quarter.
void Renderer::Impl::radial(float x, float y, float w, float h, Color c, float amount,
                            const std::shared_ptr<Texture>& tex, Vec4 uv) {
    if (c.a <= 0.0f || amount <= 0.0f) return;
    useTex(tex ? texture(tex, uiShownSize(w, h, uv)) : white);
    // The segment count follows the amount, so 0.5 gives 24; tiny amounts still get two.
    const int segs = std::max(2, static_cast<int>(48 * amount));
    Vec2 ctr{x + w / 2, y + h / 2};
    auto at = [&](float t) {
        // From the top, clockwise.
        float a = kPi / 2 - 2 * kPi * amount * t;
        // The radii are the full w and h, twice the distance from centre to edge. Sine and cosine
        // are never both below one half in size, so each point falls on or outside the border and
        // the clamp below brings it onto it: the fill is a rectangle, not an ellipse.
        return Vec2{ctr.x + std::cos(a) * w, ctr.y + std::sin(a) * h};
    };
    auto uvOf = [&](Vec2 p) {
        float s = std::clamp((p.x - x) / w, 0.0f, 1.0f), t = std::clamp((p.y - y) / h, 0.0f, 1.0f);
        return Vec2{uv.x + s * uv.z, uv.y + (1 - t) * uv.w};
    };
    for (int i = 0; i < segs; ++i) {
        Vec2 p0 = glm::clamp(at(float(i) / segs), Vec2{x, y}, Vec2{x + w, y + h});
        Vec2 p1 = glm::clamp(at(float(i + 1) / segs), Vec2{x, y}, Vec2{x + w, y + h});
        for (Vec2 p : {ctr, p0, p1}) {
            Vec2 t = uvOf(p);
            uiVerts.push_back({p.x, p.y, t.x, t.y, c.r, c.g, c.b, c.a});
        }
    }
}

bool Renderer::Impl::ensureFont() {
    if (!fontTried) {
        // Set before the attempt, so a font that fails to load is warned about once and not tried
        // again on each text call.
        fontTried = true;
        std::string err;
        font = Font::load(contentDir / "fonts" / "DejaVuSans.ttf", 64.0f, err);
        if (!font) logWarning("UI text is not drawn: " + err);
    }
    return font != nullptr;
}

void Renderer::Impl::setFont(const std::string& name) {
    // Cleared first, so a refused name or a failed load leaves no named font selected.
    current = nullptr;
    // Only a plain file name inside the fonts folder: a scene cannot point it anywhere else.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return;
    auto it = namedFonts.find(name);
    if (it == namedFonts.end()) {
        std::string err;
        auto f = Font::load(contentDir / "fonts" / name, 64.0f, err);
        if (!f) logWarning("UI font " + name + " is not used: " + err);
        // A failed load is stored as null as well, which keeps a bad name from being read and
        // logged again.
        it = namedFonts.emplace(name, std::move(f)).first;
    }
    current = it->second.get();
}

void Renderer::Impl::text(const std::string& s, float x, float y, float px, Color c) {
    if (c.a <= 0.0f || px <= 0 || !ensureFont()) return;
    Font* f = activeFont();
    useTex(fontTexture(*f));
    float k = px / f->bakeSize();
    // y is the bottom of the first line, and later lines go down from there.
    float penX = x, top = y + px;
    // Lines are px apart; the baked ascent sits a little under the line's top.
    for (uint32_t cp : Font::decodeUtf8(s)) {
        if (cp == '\n') {
            penX = x;
            top -= px;
            continue;
        }
        const Font::Glyph* g = f->glyph(cp);
        if (!g) continue;
        // A glyph without width, such as a space, draws nothing but still moves the pen.
        if (g->x1 > g->x0)
            pushQuad(penX + g->x0 * k, top - g->y1 * k, penX + g->x1 * k, top - g->y0 * k, g->u0, g->v1,
                     g->u1, g->v0, c);
        penX += g->advance * k;
    }
}

Vec2 Renderer::Impl::measure(const std::string& s, float px) const {
    // Measuring may come before any text is drawn, so the lazy font load has to happen from this
    // const method too.
    if (!font) const_cast<Impl*>(this)->ensureFont();
    const Font* f = activeFont();
    return f ? f->measure(s, px) : Vec2{0.0f};
}

void Renderer::Impl::clip(float x, float y, float w, float h) {
    // The scissor acts on draw calls, so quads queued earlier must be drawn before it changes.
    flushUi();
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(std::max(w, 0.0f)),
              static_cast<GLsizei>(std::max(h, 0.0f)));
}

void Renderer::Impl::noClip() {
    flushUi();
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::drawUi(const std::function<void(UiPainter&, int, int)>& drawer, int w, int h) {
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: 0.5 over 0.5 gives 0.75,
    // where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui.id);
    glUniform2f(ui[gl::uScreen], static_cast<float>(w), static_cast<float>(h));
    glUniform1i(ui[gl::uTex], 0);
    glActiveTexture(GL_TEXTURE0);
    uiTexBound = white;
    screenW = w;
    screenH = h;
    drawer(*this, w, h);
    flushUi();
    // A drawer may return with its clip still on, and the scissor would then cut whatever is drawn
    // next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace mw
