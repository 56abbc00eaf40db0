/*
 * Rearranges the on-screen controls for the player's chosen hand and stick size, on awake and
 * whenever the settings revision changes. Mirroring edits the controls in place and undoes itself
 * when repeated, so it runs only when the wanted side differs from mirroredNow_. The stick is
 * instead recomputed from values saved on the first apply, so repeated changes do not add up.
 */
#include "platform/ui/HudLayout.h"

#include <utility>

#include "platform/input/MovementJoystick.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/RectTransform.h"

namespace mw {

void HudLayout::Pair::describe(Describe<Pair>& d) {
    d.field("a", &Pair::a).field("b", &Pair::b);
}
void HudLayout::describe(Describe<HudLayout>& d) {
    d.field("mirrored", &HudLayout::mirrored)
        .field("pairs", &HudLayout::pairs)
        .field("joystick", &HudLayout::joystick)
        .state("leftHanded", &HudLayout::mirroredNow_);
}
MW_REGISTER(HudLayout)

namespace {
constexpr float kRefW = 1920.0f;
}

void HudLayout::mirror(GameObject& g) {
    if (auto* r = g.getComponent<RectTransform>()) {
        const float lo = r->anchorMin.x, hi = r->anchorMax.x;
        // Reflection swaps the roles of the two anchors, which keeps min below max: 0.1..0.3
        // becomes 0.7..0.9.
        r->anchorMin.x = 1 - hi;
        r->anchorMax.x = 1 - lo;
        r->pivot.x = 1 - r->pivot.x;
        r->anchoredPosition.x = -r->anchoredPosition.x;
    }
    // x is the left edge and z the width: x 100 with width 200 becomes 1920 - 100 - 200 = 1620.
    if (auto* v = g.getComponent<VirtualButton>()) v->rect.x = kRefW - v->rect.x - v->rect.z;
}

// Expects both to be mirrored already. Buttons 200 wide at x 100 and 400 mirror to 1620 and 1320;
// swapping gives 1320 and 1620, so a is still the left one.
void HudLayout::swapSides(GameObject& a, GameObject& b) {
    auto* ra = a.getComponent<RectTransform>();
    auto* rb = b.getComponent<RectTransform>();
    if (ra && rb) {
        std::swap(ra->anchorMin.x, rb->anchorMin.x);
        std::swap(ra->anchorMax.x, rb->anchorMax.x);
        std::swap(ra->pivot.x, rb->pivot.x);
        std::swap(ra->anchoredPosition.x, rb->anchoredPosition.x);
    }
    auto* va = a.getComponent<VirtualButton>();
    auto* vb = b.getComponent<VirtualButton>();
    if (va && vb) std::swap(va->rect.x, vb->rect.x);
}

void HudLayout::awake() {
    apply();
}

void HudLayout::update() {
    if (applied_ != Settings::revision()) apply();
}

void HudLayout::apply() {
    applied_ = Settings::revision();
    // Must be read before the mirroring and scaling below, which would otherwise end up in the
    // base values.
    if (joystick && !haveBase_) {
        haveBase_ = true;
        baseCentre_ = joystick->centre;
        baseRadius_ = joystick->radius;
        if (auto* r = joystick->gameObject().getComponent<RectTransform>()) {
            const Rect s = r->screenRect();
            basePivot_ = Vec2(s.x + r->pivot.x * s.w, s.y + r->pivot.y * s.h);
        } else {
            basePivot_ = baseCentre_;
        }
    }
    const bool want = Settings::leftHanded();
    if (want != mirroredNow_) {
        mirroredNow_ = want;
        for (auto& g : mirrored)
            if (g) mirror(*g);
        for (auto& p : pairs)
            if (p.a && p.b) {
                mirror(*p.a);
                mirror(*p.b);
                swapSides(*p.a, *p.b);
            }
    }
    if (joystick) {
        // The stick grows about its corner, as its picture does, and its touch area with it.
        const float s = Settings::joystickSize();
        // With the pivot at x 100, the centre at 250 and size 1.2, the centre moves to 100 + 150 *
        // 1.2 = 280, or 1640 when mirrored.
        Vec2 c = basePivot_ + (baseCentre_ - basePivot_) * s;
        if (mirroredNow_) c.x = kRefW - c.x;
        joystick->centre = c;
        joystick->radius = baseRadius_ * s;
        Transform& t = joystick->gameObject().transform();
        t.setLocalScale(Vec3(s, s, 1));
    }
}

}  // namespace mw
