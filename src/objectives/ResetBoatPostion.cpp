/*
 * Moves the configured Boat, which need not be the object that entered, to the start marker's
 * position and rotation when something tagged "Boat" enters the trigger.
 */
#include "objectives/ResetBoatPostion.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace mw {

void ResetBoatPostion::describe(Describe<ResetBoatPostion>& d) {
    d.field("BoatStartPosition", &ResetBoatPostion::BoatStartPosition).field("Boat", &ResetBoatPostion::Boat);
}
MW_REGISTER(ResetBoatPostion)

void ResetBoatPostion::onTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    // Logged before the tag test, so other objects show up too.
    logDebug(entering.name);
    if (entering.tag != "Boat" || !Boat || !BoatStartPosition) return;
    const Transform& start = BoatStartPosition->transform();
    Boat->transform().setPositionAndRotation(start.position(), start.rotation());
}

}  // namespace mw
