/*
 * Holds two unrelated components: one destroys its whole object after a delay, the other holds the
 * player's touch flags off while a canvas is enabled.
 */
#include "funmode/Footprints.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace mw {

void Footprints::describe(Describe<Footprints>& d) {
    d.field("stayForTime", &Footprints::stayForTime);
}
MW_REGISTER(Footprints)

void Footprints::start() {
    startCoroutine(fade());
}

Routine Footprints::fade() {
    co_await wait(stayForTime);
    world().destroy(gameObject());
}

void RewardCanvusSetUP::describe(Describe<RewardCanvusSetUP>& d) {
    d.field("Player", &RewardCanvusSetUP::Player);
}
MW_REGISTER(RewardCanvusSetUP)

void RewardCanvusSetUP::update() {
    auto* canvas = getComponent<Canvas>();
    if (!canvas || !canvas->enabled() || !Player) return;
    // Written on every frame, so flags turned on meanwhile, as by DuckFeatures, go off again. They
    // are not restored here when the canvas closes.
    if (Component* c = Player->getComponent("CFPPRotate")) c->setField("IsRotate", false);
    if (Component* c = Player->getComponent("TouchScreen")) c->setField("allowSwipe", false);
}

}  // namespace mw
