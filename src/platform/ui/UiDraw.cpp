#include "platform/ui/UiDraw.h"

#include "platform/ui/UiSystem.h"

namespace mw {
namespace {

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
    float px = std::max(1.0f, it.fontSize * scale);
    Vec2 size = p.measure(it.text, px);
    int a = static_cast<int>(it.alignment);
    int col = a % 3, row = a / 3;  // UpperLeft .. LowerRight
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - size.x) / 2 : r.x + r.w - size.x;
    // y: the lower left of the first line's box.
    float top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + size.y) / 2 : r.y + size.y;
    p.clip(r.x, r.y, r.w, r.h);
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
}

}  // namespace

void drawUiModel(UiPainter& painter, int w, int h) {
    World* world = World::currentOrNull();
    if (!world) return;
    UiScaler s = UiScaler::forWindow(w, h);
    const auto items = world->service<UiSystem>().drawList();
    for (const UiDrawItem& it : items) {
        Rect r = toWindow(it.rect, w, h);
        Color c = it.color;
        if (it.disabled)
            c = disabledLook(c);
        else if (it.pressed)
            c = pressedLook(c);
        switch (it.kind) {
            case UiDrawKind::Image:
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
    // An empty-text focused field still shows its caret.
    if (InputField* f = world->service<UiSystem>().focusedField();
        f && f->textComponent && f->text().empty()) {
        Rect r = toWindow(f->textComponent->screenRect(), w, h);
        if (static_cast<int64_t>(world->unscaledTime() * 2) % 2 == 0)
            painter.quad(r.x + 2, r.y + r.h * 0.15f, std::max(1.0f, 2 * s.scale), r.h * 0.7f,
                         f->textComponent->color());
    }
}

}  // namespace mw
