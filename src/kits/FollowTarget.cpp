/*
 * Sets the object's position to the target's plus a world offset in the late update; start() can
 * first replace that offset with the distance the two already have.
 */
#include "kits/FollowTarget.h"

namespace mw {

void FollowTarget::describe(Describe<FollowTarget>& d) {
    d.field("target", &FollowTarget::target)
        .field("offset", &FollowTarget::offset)
        .field("keepOffsetAtStart", &FollowTarget::keepOffsetAtStart);
}
MW_REGISTER(FollowTarget)

void FollowTarget::start() {
    if (keepOffsetAtStart && target) offset = transform().position() - target->transform().position();
}

void FollowTarget::lateUpdate() {
    if (target) transform().setPosition(target->transform().position() + offset);
}

}  // namespace mw
