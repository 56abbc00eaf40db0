/*
 * Draws a level stop's state and animates it. stateFor derives the state from the saved numbers,
 * show applies it once, and update then pulses the next stop or shakes a locked one. Until show
 * has run, update does nothing, since the resting position is not yet known. Timing is unscaled,
 * so the motion continues while the game is paused.
 */
#include "flow/LevelStop.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace mw {

void LevelStop::describe(Describe<LevelStop>& d) {
    d.field("label", &LevelStop::label)
        .field("badge", &LevelStop::badge)
        .field("nextSprite", &LevelStop::nextSprite)
        .field("lockFace", &LevelStop::lockFace);
}
MW_REGISTER(LevelStop)

namespace {
constexpr float kPulseHz = 1.1f;
constexpr float kPulse = 0.08f;
constexpr float kShakeSeconds = 0.35f;
constexpr float kShakePx = 14.0f;
const Color kDimmed{0.82f, 0.84f, 0.88f, 0.97f};
}  // namespace

LevelStop::State LevelStop::stateFor(int level, int savedQuest, int modeKey) {
    // The lock test comes first. With savedQuest and modeKey both 5, level 4 is won, 5 is next and
    // 6 is locked.
    if (level > savedQuest) return State::Locked;
    return level < modeKey ? State::Won : State::Next;
}

void LevelStop::show(State s) {
    state_ = s;
    // The resting position is taken on the first call only; a later call during a shake would
    // record a displaced one.
    if (!shown_) {
        if (auto* rt = getComponent<RectTransform>()) home_ = rt->anchoredPosition;
        shown_ = true;
    }
    auto* image = getComponent<Image>();
    if (image && s == State::Next && nextSprite) image->sprite = nextSprite;
    if (lockFace) {
        lockFace->gameObject().setActive(s == State::Locked);
        lockFace->setColor(kDimmed);
    }
    if (label) label->gameObject().setActive(s != State::Locked);
    if (badge) badge->setActive(s == State::Won);
    // Clears whatever scale the pulse left behind.
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void LevelStop::update() {
    if (!shown_) return;
    const double now = Time::unscaledTime();
    if (state_ == State::Next) {
        const float k = 1.0f + kPulse * std::sin(static_cast<float>(now) * kPulseHz * 6.2831853f);
        transform().setLocalScale({k, k, 1.0f});
    }
    if (state_ != State::Locked) return;

    // A locked stop takes no press; it answers one by shaking its head.
    const bool pressed = Input::getMouseButtonDown(0) ||
                         (Input::touchCount() > 0 && Input::getTouch(0).phase == TouchPhase::Began);
    if (pressed) {
        auto* ui = world().subsystem<UiSystem>();
        auto* me = getComponent<Button>();
        // Only a press on this stop's own button counts; another press during a shake restarts it.
        if (ui && me && ui->hitTest(ui->pointerPosition()) == me) shakeStart_ = now;
    }
    auto* rt = getComponent<RectTransform>();
    if (!rt || shakeStart_ < 0) return;
    const float t = static_cast<float>(now - shakeStart_);
    // The last offset drawn is seldom exactly zero, so the stop is put back on home_ before the
    // shake ends.
    if (t >= kShakeSeconds) {
        rt->anchoredPosition = home_;
        shakeStart_ = -1;
        return;
    }
    // The swing fades linearly: halfway, at 0.175 s, it reaches at most 7 of the 14 pixels.
    rt->anchoredPosition = {home_.x + kShakePx * std::sin(t * 45.0f) * (1.0f - t / kShakeSeconds), home_.y};
}

}  // namespace mw
