#include "platform/ui/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiSystem.h"

namespace mw {
namespace {

// The skin: every plain (sprite-less) image is drawn as a rounded box from a small white
// texture cut in nine, controls as raised buttons with a lip and a drop shadow. Scenes keep
// their flat colours; the painter gives them shape.
constexpr int kSkinTex = 64;
constexpr float kRoundBorder = 24.0f / kSkinTex;  // the corner's share of the texture
constexpr float kShadowBorder = 0.5f;

std::shared_ptr<Texture> makeSkinTexture(bool shadow) {
    std::vector<uint8_t> px(static_cast<size_t>(kSkinTex * kSkinTex * 4), 255);
    const float r = shadow ? kSkinTex * 0.5f : kSkinTex * kRoundBorder;
    for (int y = 0; y < kSkinTex; ++y)
        for (int x = 0; x < kSkinTex; ++x) {
            // Distance from the pixel's centre to the inner box the corners round off.
            float cx = x + 0.5f, cy = y + 0.5f;
            float dx = std::max({r - cx, cx - (kSkinTex - r), 0.0f});
            float dy = std::max({r - cy, cy - (kSkinTex - r), 0.0f});
            float d = std::sqrt(dx * dx + dy * dy);
            float a = shadow ? std::pow(std::clamp(1.0f - d / r, 0.0f, 1.0f), 2.0f)
                             : std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            px[static_cast<size_t>((y * kSkinTex + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(a * 255));
        }
    auto t = std::make_shared<Texture>();
    t->setPixels(kSkinTex, kSkinTex, std::move(px));
    return t;
}

const std::shared_ptr<Texture>& roundTexture() {
    static const std::shared_ptr<Texture> t = makeSkinTexture(false);
    return t;
}
const std::shared_ptr<Texture>& shadowTexture() {
    static const std::shared_ptr<Texture> t = makeSkinTexture(true);
    return t;
}

// A box cut in nine: corners keep their size (at most half the box), edges and middle stretch.
void nineSlice(UiPainter& p, Rect r, float corner, Color c, const std::shared_ptr<Texture>& tex,
               float border) {
    if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
    float k = std::min({corner, r.w * 0.5f, r.h * 0.5f});
    const float xs[4] = {r.x, r.x + k, r.x + r.w - k, r.x + r.w};
    const float ys[4] = {r.y, r.y + k, r.y + r.h - k, r.y + r.h};
    const float us[4] = {0.0f, border, 1.0f - border, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            if (w <= 0 || h <= 0) continue;
            // Texture rows start at the top: the bottom row of the box takes the texture's last.
            float v0 = 1.0f - us[j + 1];
            p.quad(xs[i], ys[j], w, h, c, tex, {us[i], v0, us[i + 1] - us[i], us[j + 1] - us[j]});
        }
}

Color shade(Color c, float k) {
    return Color{std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
                 std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}
Color towardWhite(Color c, float t) {
    return Color{lerp(c.r, 1.0f, t), lerp(c.g, 1.0f, t), lerp(c.b, 1.0f, t), c.a};
}

// A raised button: a soft shadow, a darker lip under the face, the face and a gloss band.
// Held down, the face sinks onto its lip.
void drawButtonFace(UiPainter& p, Rect r, Color c, float s, bool held) {
    float radius = std::min(24.0f * s, r.h * 0.5f);
    float lip = std::max(1.0f, 6.0f * s);
    if (!held) {
        float spread = 10.0f * s;
        nineSlice(p,
                  {r.x - spread * 0.6f, r.y - lip - spread * 0.9f, r.w + spread * 1.2f, r.h + spread * 1.2f},
                  radius + spread, Color{0, 0, 0, 0.30f * c.a}, shadowTexture(), kShadowBorder);
    }
    nineSlice(p, {r.x, r.y - lip, r.w, r.h}, radius, shade(c, 0.68f), roundTexture(), kRoundBorder);
    Rect face = held ? Rect{r.x, r.y - lip * 0.7f, r.w, r.h} : r;
    nineSlice(p, face, radius, c, roundTexture(), kRoundBorder);
    Rect band{face.x + radius * 0.35f, face.y + face.h * 0.5f, face.w - radius * 0.7f, face.h * 0.42f};
    nineSlice(p, band, std::min(radius * 0.8f, band.h * 0.5f), Color{1, 1, 1, 0.11f * c.a}, roundTexture(),
              kRoundBorder);
}

// A panel: rounded, on a soft shadow; a box that covers the window stays flat (a dimmer).
void drawPanel(UiPainter& p, Rect r, Color c, float s, int winW, int winH) {
    if (r.w >= winW * 0.98f && r.h >= winH * 0.98f) {
        p.quad(r.x, r.y, r.w, r.h, c);
        return;
    }
    float radius = std::min(28.0f * s, std::min(r.w, r.h) * 0.5f);
    float spread = 14.0f * s;
    if (c.a > 0.5f && r.h > 40.0f * s)
        nineSlice(p, {r.x - spread * 0.5f, r.y - spread * 1.1f, r.w + spread, r.h + spread}, radius + spread,
                  Color{0, 0, 0, 0.22f * c.a}, shadowTexture(), kShadowBorder);
    nineSlice(p, r, radius, c, roundTexture(), kRoundBorder);
}

// A tiny one-colour sprite (a few white pixels stretched to a box) is a plain box too, in the
// sprite's colour; it gets the same shape as a sprite-less one.
bool solidSprite(const Texture& t, Color& tint) {
    if (t.width <= 0 || t.height <= 0 || t.width * t.height > 64 || !t.ensurePixels() || t.rgba.size() < 4)
        return false;
    for (size_t i = 4; i + 3 < t.rgba.size(); i += 4)
        for (size_t k = 0; k < 4; ++k)
            if (t.rgba[i + k] != t.rgba[k]) return false;
    tint = Color{t.rgba[0] / 255.0f, t.rgba[1] / 255.0f, t.rgba[2] / 255.0f, t.rgba[3] / 255.0f};
    return true;
}

Rect scaled(Rect r, float k, Vec2 pivot) {
    if (k == 1.0f) return r;
    return {pivot.x + (r.x - pivot.x) * k, pivot.y + (r.y - pivot.y) * k, r.w * k, r.h * k};
}

// The looks of a control's graphic while held down and while switched off.
Color pressedLook(Color c) {
    return Color{c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a};
}
Color disabledLook(Color c) {
    float grey = (c.r + c.g + c.b) / 3.0f;
    return Color{lerp(c.r, grey, 0.6f) * 0.8f, lerp(c.g, grey, 0.6f) * 0.8f, lerp(c.b, grey, 0.6f) * 0.8f,
                 c.a * 0.5f};
}

void drawImage(UiPainter& p, const UiDrawItem& it, const Rect& r, Color c) {
    float f = std::clamp(it.fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    Vec4 uv = it.uv;
    switch (it.fillMethod) {
        case FillMethod::Horizontal:
            p.quad(r.x, r.y, r.w * f, r.h, c, it.texture, {uv.x, uv.y, uv.z * f, uv.w});
            break;
        case FillMethod::Vertical:
            // From the bottom; uv rows start at the top.
            p.quad(r.x, r.y, r.w, r.h * f, c, it.texture, {uv.x, uv.y + uv.w * (1 - f), uv.z, uv.w * f});
            break;
        case FillMethod::Radial360:
            if (f >= 1.0f)
                p.quad(r.x, r.y, r.w, r.h, c, it.texture, uv);
            else
                p.radial(r.x, r.y, r.w, r.h, c, f, it.texture, uv);
            break;
    }
}

void drawText(UiPainter& p, const UiDrawItem& it, const Rect& r, float scale, Color c) {
    Color outline;
    // Judged as seen: a see-through label shows its face through it.
    const float k = it.color.a;
    const Color seen{it.color.r * k + it.face.r * (1 - k), it.color.g * k + it.face.g * (1 - k),
                     it.color.b * k + it.face.b * (1 - k), 1};
    const bool outlined = it.onFace && k > 0.05f && ui::labelOutline(seen, it.face, outline);
    float px = std::max(1.0f, it.fontSize * scale);
    p.setFont(it.font);
    Vec2 size = p.measure(it.text, px);
    int a = static_cast<int>(it.alignment);
    int col = a % 3, row = a / 3;  // UpperLeft .. LowerRight
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - size.x) / 2 : r.x + r.w - size.x;
    // y: the lower left of the first line's box.
    float top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + size.y) / 2 : r.y + size.y;
    p.clip(r.x, r.y, r.w, r.h);
    if (outlined) {
        // Eight copies around the label, thick enough to read as a rim at phone size.
        const float o = std::max(1.0f, px * 0.07f);
        outline.a *= c.a;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx || dy) p.text(it.text, x + dx * o, top - px + dy * o, px, outline);
    } else if ((c.r + c.g + c.b) / 3.0f > 0.55f && c.a > 0.3f) {
        // Light text gets a soft dark drop below it, so it reads over the 3D world and bright art.
        float off = std::max(1.0f, px * 0.05f);
        p.text(it.text, x + off * 0.5f, top - px - off, px, Color{0.05f, 0.12f, 0.2f, 0.45f * c.a});
    }
    p.text(it.text, x, top - px, px, c);
    // A focused input field shows a blinking caret after its text.
    if (auto* field = it.graphic ? dynamic_cast<InputField*>(ui::controlOf(*it.graphic)) : nullptr;
        field && field->isFocused() && field->textComponent.get() == it.graphic) {
        double t = world().unscaledTime();
        if (static_cast<int64_t>(t * 2) % 2 == 0) {
            float lastLine = size.y - px;
            std::string last =
                it.text.substr(it.text.rfind('\n') == std::string::npos ? 0 : it.text.rfind('\n') + 1);
            float cx = x + p.measure(last, px).x + 1;
            p.quad(cx, top - px - lastLine, std::max(1.0f, px * 0.06f), px, c);
        }
    }
    p.noClip();
    p.setFont("");
}

}  // namespace

namespace ui {

float contrastRatio(Color a, Color b) {
    auto lum = [](Color c) {
        auto ch = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * ch(c.r) + 0.7152f * ch(c.g) + 0.0722f * ch(c.b);
    };
    const float la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

bool labelOutline(Color text, Color face, Color& outline) {
    if (contrastRatio(text, face) >= 4.5f) return false;
    const Color dark{0.05f, 0.1f, 0.17f, 1.0f}, light{1, 1, 1, 1};
    outline = contrastRatio(text, dark) >= contrastRatio(text, light) ? dark : light;
    return true;
}

}  // namespace ui

void drawUiModel(UiPainter& painter, int w, int h) {
    World* world = World::currentOrNull();
    if (!world) return;
    UiScaler s = UiScaler::forWindow(w, h);
    const auto items = world->service<UiSystem>().drawList();
    for (const UiDrawItem& it : items) {
        Rect r = toWindow(scaled(it.rect, it.groupScale, it.groupPivot), w, h);
        Color c = it.color;
        if (it.appear < 1.0f) {
            // Coming in: fades up and rises the last few pixels into place.
            float e = 1.0f - (1.0f - it.appear) * (1.0f - it.appear);
            c.a *= e;
            r.y -= (1.0f - e) * 28.0f * s.scale;
        }
        if (it.disabled)
            c = disabledLook(c);
        else if (it.pressed)
            c = pressedLook(c);
        else if (it.hovered)
            c = towardWhite(c, 0.18f);
        // Labels and icons of a switched-off control fade with it.
        if (it.inDisabled && !it.disabled) c.a *= 0.55f;
        bool plain = it.kind == UiDrawKind::Image && it.fillAmount >= 1.0f && !it.texture;
        if (Color tint; it.kind == UiDrawKind::Image && it.fillAmount >= 1.0f && it.texture &&
                        solidSprite(*it.texture, tint)) {
            plain = true;
            c = Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        }
        switch (it.kind) {
            case UiDrawKind::Image:
                if (it.rotation != 0)
                    painter.quadTurned(r.x, r.y, r.w, r.h, c, it.texture, it.uv, it.rotation);
                else if (plain && it.control)
                    drawButtonFace(painter, r, c, s.scale, it.pressed);
                else if (plain)
                    drawPanel(painter, r, c, s.scale, w, h);
                else
                    drawImage(painter, it, r, c);
                break;
            case UiDrawKind::RawImage:
                painter.quad(r.x, r.y, r.w, r.h, c, it.texture, it.uv);
                break;
            case UiDrawKind::Text:
                drawText(painter, it, r, s.scale, c);
                break;
        }
    }
    // Just after a scene came in, it shows through a fading cover in the game's deep sea ink.
    if (float f = world->service<UiSystem>().sceneFade(); f > 0.0f)
        painter.quad(0, 0, static_cast<float>(w), static_cast<float>(h), Color{0.07f, 0.2f, 0.29f, f});
    // An empty-text focused field still shows its caret.
    if (InputField* f = world->service<UiSystem>().focusedField();
        f && f->textComponent && f->text().empty()) {
        Rect r = toWindow(f->textComponent->screenRect(), w, h);
        // Where the first letter will go: the left edge, the middle or the right edge.
        int col = static_cast<int>(f->textComponent->alignment) % 3;
        float x = col == 0 ? r.x + 2 : col == 1 ? r.x + r.w * 0.5f : r.x + r.w - 4;
        // Centred over a shown placeholder, it waits just before the placeholder's first letter.
        if (Text* ph = f->placeholder.get();
            col == 1 && ph && ph->isActiveAndEnabled() && !ph->text.empty()) {
            painter.setFont(ph->font);
            x -= painter.measure(ph->text, std::max(1.0f, ph->fontSize * s.scale)).x * 0.5f + 6 * s.scale;
            painter.setFont("");
        }
        if (static_cast<int64_t>(world->unscaledTime() * 2) % 2 == 0)
            painter.quad(x, r.y + r.h * 0.15f, std::max(1.0f, 2 * s.scale), r.h * 0.7f,
                         f->textComponent->color());
    }
}

}  // namespace mw
