/*
 * Jitters a transform around a rest position read in onEnable. Each update picks a fresh random
 * offset until shakeDuration runs out, then keeps writing the rest position back.
 */
#include "funmode/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace mw {

void CameraShake::describe(Describe<CameraShake>& d) {
    d.field("camTransform", &CameraShake::camTransform)
        .field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakeAmount", &CameraShake::shakeAmount)
        .field("decreaseFactor", &CameraShake::decreaseFactor)
        .state("originalPos", &CameraShake::originalPos);
}
MW_REGISTER(CameraShake)

void CameraShake::awake() {
    if (!camTransform) camTransform = Ref<GameObject>(&gameObject());
}

Transform& CameraShake::target() const {
    return camTransform ? camTransform->transform() : transform();
}

void CameraShake::onEnable() {
    // The target has to be at its resting place when this component is enabled, since every later
    // offset is added to this value.
    originalPos = target().localPosition();
}

void CameraShake::update() {
    if (shakeDuration > 0) {
        target().setLocalPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
        // With decreaseFactor 1 a duration of 0.1 lasts about 0.1 s; with 2 it lasts half that.
        shakeDuration -= Time::deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        target().setLocalPosition(originalPos);
    }
}

}  // namespace mw
