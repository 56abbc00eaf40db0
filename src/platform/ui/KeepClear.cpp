/*
 * Each update puts the box back at its rest position, then shifts it right by the overlap with the
 * named object, if that is active and level with it.
 */
#include "platform/ui/KeepClear.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace mw {

void KeepClear::describe(Describe<KeepClear>& d) {
    d.field("of", &KeepClear::of).field("margin", &KeepClear::margin);
}
MW_REGISTER(KeepClear)

void KeepClear::update() {
    auto* r = gameObject().getComponent<RectTransform>();
    if (!r) return;
    if (!haveRest_) {
        haveRest_ = true;
        rest_ = r->anchoredPosition;
    }
    // Measuring from rest keeps the shift from adding up frame after frame.
    r->anchoredPosition = rest_;
    GameObject* other = of.empty() ? nullptr : world().find(of);
    auto* o = other && other->activeInHierarchy() ? other->getComponent<RectTransform>() : nullptr;
    if (!o) return;
    const Rect me = r->screenRect(), them = o->screenRect(), screen = screenFrame().rect;
    const bool level = me.y < them.y + them.h && them.y < me.y + me.h;
    if (!level || me.x >= them.x + them.w + margin) return;
    // With their right edge at 500, margin 24 and this box at 400, need is 124.
    const float need = them.x + them.w + margin - me.x;
    const float room = screen.x + screen.w - margin - (me.x + me.w);
    // Where the screen is too narrow for both, the box goes as far as it can and stays whole.
    r->anchoredPosition.x += std::max(0.0f, std::min(need, room));
}

}  // namespace mw
