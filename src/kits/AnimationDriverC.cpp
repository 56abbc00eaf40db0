/*
 * Derives ground speed from how far the object moved between two late updates and turns it into
 * the animator's run flag, whatever code did the moving.
 */
#include "kits/AnimationDriverC.h"

namespace mw {

void AnimationDriverC::describe(Describe<AnimationDriverC>& d) {
    d.field("animator", &AnimationDriverC::animator).field("runThreshold", &AnimationDriverC::runThreshold);
}
MW_REGISTER(AnimationDriverC)

void AnimationDriverC::start() {
    if (!animator) animator = Ref<Animator>(getComponent<Animator>());
    // Without this seed the first speed would be measured from the world origin.
    last_ = transform().position();
}

void AnimationDriverC::lateUpdate() {
    Vec3 now = transform().position();
    Vec3 d = now - last_;
    last_ = now;
    float dt = Time::deltaTime();
    if (dt <= 0) return;  // paused: keep what the animator shows
    speed_ = glm::length(Vec2(d.x, d.z)) / dt;
    if (animator) animator->setBool("run", speed_ > runThreshold);
}

}  // namespace mw
