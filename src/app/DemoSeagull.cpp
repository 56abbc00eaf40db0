/*
 * Moves the object between its starting height and a hover above it, and derives the walk
 * animation from how far it moved sideways since the last update. Whatever moves it horizontally
 * is not driven from here.
 */
#include "app/DemoSeagull.h"

#include "platform/input/VirtualControls.h"

namespace mw {

void DemoSeagull::describe(Describe<DemoSeagull>& d) {
    d.field("flightHeight", &DemoSeagull::flightHeight)
        .field("climbSpeed", &DemoSeagull::climbSpeed)
        .op("ToggleFly", &DemoSeagull::ToggleFly);
}
MW_REGISTER(DemoSeagull)

void DemoSeagull::start() {
    animator_ = Ref<Animator>(getComponent<Animator>());
    ground_ = transform().position().y;
    last_ = transform().position();
}

void DemoSeagull::ToggleFly() {
    // The height follows over later updates: 1.5 units at speed 2 take 0.75 seconds.
    flying_ = !flying_;
    if (animator_) animator_->setLayerWeight(1, flying_ ? 1.0f : 0.0f);
}

void DemoSeagull::update() {
    if (VirtualControls::getButtonDown("Fire1")) ToggleFly();
    Vec3 p = transform().position();
    float target = flying_ ? ground_ + flightHeight : ground_;
    p.y = moveTowards(p.y, target, climbSpeed * Time::deltaTime());
    transform().setPosition(p);
    // Measured against the previous update, so it includes moves other code made in between. Only
    // x and z count below, which keeps the descent from looking like walking.
    Vec3 step = p - last_;
    last_ = p;
    if (animator_) animator_->setBool("walk", !flying_ && glm::length(Vec2(step.x, step.z)) > 1e-4f);
}

}  // namespace mw
