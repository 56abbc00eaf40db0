/*
 * Plays one meal as a timed coroutine: the worm is shown for 3.2 s with the controls off, then the
 * bite animation, sound and camera shake start together, and 0.3 s later the worm goes and the
 * controls come back.
 */
#include "funmode/EatFeature.h"

#include "funmode/CameraShake.h"
#include "funmode/FunActivity.h"
#include "platform/anim/Animator.h"

namespace mw {

void EatFeature::describe(Describe<EatFeature>& d) {
    d.state("Df", &EatFeature::Df)
        .field("Worm_Model", &EatFeature::Worm_Model)
        .field("Worm_Position", &EatFeature::Worm_Position)
        .field("Anim", &EatFeature::Anim)
        .field("EatAnimation", &EatFeature::EatAnimation)
        .field("MainCam", &EatFeature::MainCam)
        .field("EatSound", &EatFeature::EatSound)
        .op("Eat_Feature", &EatFeature::Eat_Feature);
}
MW_REGISTER(EatFeature)

void EatFeature::start() {
    fun::hub(*this, Df);
}

void EatFeature::Eat_Feature() {
    startCoroutine(EatDelay());
}

// Does nothing when MainCam is unset or has no CameraShake, so the meal still runs through without
// the jolt.
void EatFeature::shake(bool on) {
    CameraShake* s = MainCam ? MainCam->getComponent<CameraShake>() : nullptr;
    if (!s) return;
    // Written before enabling, so the shake has its time when it starts.
    if (on) s->shakeDuration = 0.1f;
    s->setEnabled(on);
}

Routine EatFeature::EatDelay() {
    fun::controlsOff(*this, Df);
    setActive(Worm_Model, true);
    fun::placeAt(Worm_Model, Worm_Position);
    co_await wait(3.2f);

    if (Anim && EatAnimation) Anim->play(EatAnimation->name);
    fun::playOnce(*this, EatSound);
    shake(true);
    co_await wait(0.3f);

    shake(false);
    setActive(Worm_Model, false);
    fun::controlsOn(*this, Df);
}

}  // namespace mw
