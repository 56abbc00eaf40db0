/*
 * Pushes tagged props on contact and uses the tag itself as the cooldown: a bumped object loses
 * its "Dragable" tag, so later hits fail the tag check until the coroutine puts it back.
 */
#include "objectives/DestroyObjects.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace mw {

void DestroyObjects::describe(Describe<DestroyObjects>& d) {
    d.state("pushes", &DestroyObjects::pushes);
}
MW_REGISTER(DestroyObjects)

void DestroyObjects::onControllerColliderHit(const ControllerHit& hit) {
    GameObject* bumped = hit.gameObject;
    if (!bumped || !bumped->compareTag("Dragable")) return;
    if (auto* body = bumped->getComponent<Rigidbody>()) {
        body->addForce(transform().forward() * kPushForce, ForceMode::Force);
        // Counted only when a Rigidbody was there to push; a tagged object without one still goes
        // through the rest period.
        pushes += 1;
    }
    bumped->tag = "Nothing";
    startCoroutine(retagLater(Ref<GameObject>(bumped)));
    if (Transform* particle = bumped->transform().find("Particle")) particle->gameObject().setActive(true);
}

Routine DestroyObjects::retagLater(Ref<GameObject> bumped) {
    co_await wait(kRestTime);
    // The object may have been destroyed during the wait, so the reference is tested before the
    // tag is written.
    if (bumped) bumped->tag = "Dragable";
}

}  // namespace mw
