/*
 * Scales the object along a sine wave around the size it had at start, and restores that size when
 * disabled.
 */
#include "flow/Breathe.h"

#include <cmath>

#include "platform/core/World.h"

namespace mw {

void Breathe::describe(Describe<Breathe>& d) {
    d.field("amount", &Breathe::amount).field("period", &Breathe::period);
}
MW_REGISTER(Breathe)

void Breathe::start() {
    base_ = transform().localScale();
    start_ = world().unscaledTime();
    started_ = true;
}

void Breathe::update() {
    if (!started_ || period <= 0) return;
    double t = (world().unscaledTime() - start_) / period;
    // With the defaults, 0.6 s gives 1.04 and 1.8 s gives 0.96. Working from base_ avoids drift.
    float k = 1.0f + amount * static_cast<float>(std::sin(t * 2.0 * kPi));
    transform().setLocalScale({base_.x * k, base_.y * k, base_.z});
}

void Breathe::onDisable() {
    if (started_) transform().setLocalScale(base_);
}

}  // namespace mw
