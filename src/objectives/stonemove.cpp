/*
 * Moves a thrown stone toward a fixed aim point for its short life. SetTargt stores the point and
 * arms the motion, and update then closes part of the remaining gap in each frame.
 */
#include "objectives/stonemove.h"

#include "platform/core/ClassState.h"
#include "platform/core/World.h"

namespace mw {

void stonemove::describe(Describe<stonemove>& d) {
    d.field("Target", &stonemove::Target)
        .state("prev", &stonemove::prev)
        .state("t", &stonemove::t)
        .op("SetTargt", &stonemove::SetTargt);
}
MW_REGISTER(stonemove)

void stonemove::awake() {
    [[maybe_unused]] static const bool registered = classstate::onReset([] { instance.reset(); });
    if (instance && instance.get() != this)
        world().destroy(gameObject());  // a stone already flies: this throw only re-aims it
    else
        instance = Ref<stonemove>(this);
    world().destroy(gameObject(), 0.5f);
}

void stonemove::SetTargt(Ref<GameObject> target) {
    if (!target) return;
    // The position is read once, so a target that moves later is not followed.
    prev = target->transform().position() + Vec3(0.0f, 0.2f, 0.0f);
    t = true;
}

void stonemove::update() {
    if (!t) return;
    const Vec3 p = transform().position();
    // A frame of 0.02 s closes a fifth of the gap; clamp01 prevents overshoot once a frame lasts
    // longer than 0.1 s.
    transform().setPosition(p + (prev - p) * clamp01(10.0f * Time::deltaTime()));
}

}  // namespace mw
