/*
 * Runs a timed splash: Water_Feature starts a coroutine that holds the controls off for 3.5
 * seconds while particles, dance and sound follow one another.
 */
#include "funmode/WaterFeature.h"

#include "funmode/FunActivity.h"
#include "platform/anim/Animator.h"

namespace mw {

void WaterFeature::describe(Describe<WaterFeature>& d) {
    d.state("Df", &WaterFeature::Df)
        .field("WaterParticle", &WaterFeature::WaterParticle)
        .field("Anim", &WaterFeature::Anim)
        .field("Duck_Sound", &WaterFeature::Duck_Sound)
        .op("Water_Feature", &WaterFeature::Water_Feature);
}
MW_REGISTER(WaterFeature)

void WaterFeature::start() {
    fun::hub(*this, Df);
}

void WaterFeature::Water_Feature() {
    startCoroutine(WaterDelay());
}

// The particles run from 0 to 3 s and the dance from 1 to 3.5 s; the sound starts as the water
// stops.
Routine WaterFeature::WaterDelay() {
    fun::controlsOff(*this, Df);
    setActive(WaterParticle, true);
    co_await wait(1);

    if (Anim) Anim->setBool("Dance", true);
    co_await wait(2);

    setActive(WaterParticle, false);
    fun::playOnce(*this, Duck_Sound);
    co_await wait(0.5f);

    if (Anim) Anim->setBool("Dance", false);
    fun::controlsOn(*this, Df);
}

}  // namespace mw
