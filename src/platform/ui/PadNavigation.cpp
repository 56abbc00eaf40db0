/*
 * Lets a gamepad drive the menus: afterUpdate takes the frame's unclaimed presses, moves the focus
 * or steps a slider, then clicks the focused control or a back control. focus_ is only a
 * remembered reference, which focused tests with usable on each call. A control that gets hidden,
 * disabled or covered thus stops counting at once, and counts again if it returns before the focus
 * changes.
 */
#include "platform/ui/PadNavigation.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace mw {
namespace {

// Exists for its initialiser's side effect, registering the factory; the value itself is not read.
[[maybe_unused]] const bool kRegistered = World::registerStandardSubsystem(
    [](World& w) -> std::unique_ptr<Subsystem> { return std::make_unique<PadNavigation>(w); });

Rect rectOf(const Selectable& s) {
    auto* r = s.gameObject().getComponent<RectTransform>();
    return r ? r->screenRect() : Rect{};
}

bool isBackControl(const std::string& name) {
    return name == "Close" || name == "Back" || name == "No" || name == "Later" || name == "Cancel";
}

}  // namespace

bool PadNavigation::usable(const Selectable& s) const {
    if (!s.isActiveAndEnabled() || !s.isInteractable() || !ui::isShown(s.gameObject())) return false;
    const Rect r = rectOf(s);
    if (r.w <= 0 || r.h <= 0) return false;
    // Only what the player can see and reach: nothing drawn over its middle.
    auto* ui = world_.subsystem<UiSystem>();
    // Without a UI system the cover test is skipped and the control counts as usable.
    return !ui || ui->hitTest(r.center()) == &s;
}

Selectable* PadNavigation::focused() const {
    Selectable* f = focus_.get();
    return f && usable(*f) ? f : nullptr;
}

std::optional<Rect> PadNavigation::ringRect() const {
    if (const Selectable* f = focused()) return rectOf(*f);
    return std::nullopt;
}

void PadNavigation::move(int dx, int dy) {
    // Only on a press: the search visits the scene's controls, which a frame must not do.
    std::vector<Selectable*> all = world_.findObjectsOfType<Selectable>();
    Selectable* from = focused();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const Vec2 at = from ? rectOf(*from).center() : Vec2(960.0f, 540.0f);
    for (Selectable* s : all) {
        if (s == from || !usable(*s)) continue;
        const Vec2 d = rectOf(*s).center() - at;
        float score;
        if (!from) {
            // No focus yet: the control nearest the middle of the screen, where menus put their main one.
            score = std::sqrt(d.x * d.x + d.y * d.y);
        } else {
            const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
            // Drops controls behind the focus or level with it; at least a pixel of progress in
            // the pressed direction is needed.
            if (along <= 1.0f) continue;
            const float across = std::fabs(d.x * static_cast<float>(dy) - d.y * static_cast<float>(dx));
            // Sideways distance costs double. Pressing right, a control 200 along and 10 across
            // scores 220 and beats a nearer one 100 along and 80 across, at 260.
            score = along + 2.0f * across;
            // Something roughly in the pressed direction beats anything off to the side.
            if (across > 2.0f * along) score += 1e6f;
        }
        // On equal scores the control found first stays.
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // When nothing lies that way, the focus stays where it was.
    if (best) focus_ = Ref<Selectable>(best);
}

void PadNavigation::afterUpdate() {
    if (!Gamepad::connected()) {
        focus_.reset();
        return;
    }
    // Cleared before focused is read, so a d-pad press in the same frame starts again from the
    // middle of the screen.
    if (Input::getMouseButtonDown(0) || Input::touchCount() > 0) focus_.reset();
    Selectable* f = focused();
    auto pressed = [](PadButton b) { return Gamepad::buttonDown(b) && !Gamepad::used(b); };
    // Opposite directions pressed together cancel out.
    const int dx = (pressed(PadButton::DpadRight) ? 1 : 0) - (pressed(PadButton::DpadLeft) ? 1 : 0);
    const int dy = (pressed(PadButton::DpadUp) ? 1 : 0) - (pressed(PadButton::DpadDown) ? 1 : 0);
    if (auto* slider = dynamic_cast<Slider*>(f); slider && dx != 0 && dy == 0) {
        // A slider from 0 to 1 moves by 0.1 a press, one with whole numbers by 1.
        const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
        slider->setValue(slider->value() + step * static_cast<float>(dx));
    } else if (dx != 0 || dy != 0) {
        move(f ? dx : 0, f ? dy : 0);
        // Read again so that a south press in the same frame clicks the newly focused control.
        f = focused();
    }
    if (pressed(PadButton::South) && f) {
        // Marked before the click, so code run by the click already sees the press as taken.
        Gamepad::markUsed(PadButton::South);
        f->click();
    } else if (pressed(PadButton::East)) {
        for (Selectable* s : world_.findObjectsOfType<Selectable>())
            if (isBackControl(s->gameObject().name) && usable(*s)) {
                Gamepad::markUsed(PadButton::East);
                s->click();
                break;
            }
    }
}

}  // namespace mw
