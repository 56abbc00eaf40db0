#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"
#include "platform/ui/Canvas.h"

namespace mw {

UiScaler UiScaler::forWindow(int windowW, int windowH) {
    UiScaler s;
    float w = static_cast<float>(std::max(1, windowW));
    float h = static_cast<float>(std::max(1, windowH));
    s.scale = std::min(w / kUiReferenceWidth, h / kUiReferenceHeight);
    return s;
}

// The top canvas covers the whole window, in reference units: anchors reach the window's edges
// at any shape, while sizes keep the reference scale.
UiFrame screenFrame() {
    UiScaler s = UiScaler::forWindow(Screen::width(), Screen::height());
    return UiFrame{{0, 0, std::max(1, Screen::width()) / s.scale, std::max(1, Screen::height()) / s.scale},
                   Vec2{1.0f}};
}

Rect toWindow(const Rect& ref, int windowW, int windowH) {
    UiScaler s = UiScaler::forWindow(windowW, windowH);
    Vec2 p = s.toWindow({ref.x, ref.y});
    return {p.x, p.y, ref.w * s.scale, ref.h * s.scale};
}

Vec2 windowToReference(Vec2 window, int windowW, int windowH) {
    return UiScaler::forWindow(windowW, windowH).toReference(window);
}

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}
MW_REGISTER(RectTransform)

namespace {
// On-screen buttons and sticks with a picture take touches where the picture is laid out.
bool laidOutRect(const GameObject& go, Vec4& out) {
    auto* rt = go.getComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->screenRect();
    out = Vec4(r.x, r.y, r.w, r.h);
    return true;
}
[[maybe_unused]] const bool kLayoutHooked = (VirtualControls::setLayout(&laidOutRect), true);
}  // namespace

UiFrame RectTransform::layout(const UiFrame& parent) const {
    const Rect& p = parent.rect;
    Vec2 pSize{p.w, p.h};
    Vec2 lo = Vec2(p.x, p.y) + anchorMin * pSize;
    Vec2 hi = Vec2(p.x, p.y) + anchorMax * pSize;
    Vec2 own{transform().localScale().x, transform().localScale().y};
    // Offsets and sizes are in the parent's units, so a scaled parent scales them too.
    Vec2 size = ((hi - lo) + sizeDelta * parent.scale) * own;
    Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition * parent.scale;
    Vec2 corner = pivotAt - size * pivot;
    UiFrame f;
    f.rect = {corner.x, corner.y, size.x, size.y};
    f.scale = parent.scale * own;
    return f;
}

Rect RectTransform::screenRect() const {
    const GameObject* parent = gameObject().parentObject();
    if (ui::isTopCanvas(gameObject()) || !parent) return screenFrame().rect;
    return layout(ui::frameOf(*parent)).rect;
}

namespace ui {

UiFrame frameOf(const GameObject& go) {
    // One walk up to find the top canvas (the highest object with a canvas), then the
    // layouts from just below it down to the object.
    const GameObject* chain[64];
    std::vector<const GameObject*> deep;
    size_t n = 0, top = 0;
    bool hasCanvas = false;
    for (const GameObject* o = &go; o; o = o->parentObject()) {
        if (n < std::size(chain))
            chain[n] = o;
        else {
            if (deep.empty()) deep.assign(chain, chain + n);
            deep.push_back(o);
        }
        if (o->getComponent<Canvas>()) {
            top = n;
            hasCanvas = true;
        }
        ++n;
    }
    const GameObject* const* at = deep.empty() ? chain : deep.data();
    UiFrame f = screenFrame();
    // Without a canvas the root lays itself out in the reference screen too.
    size_t from = hasCanvas ? top : n;
    for (size_t i = from; i-- > 0;)
        if (auto* rt = at[i]->getComponent<RectTransform>()) f = rt->layout(f);
    return f;
}

}  // namespace ui
}  // namespace mw
