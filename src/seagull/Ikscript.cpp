/*
 * Drives the animator's gaze and right hand toward two target objects on each IK callback, at full
 * weight while ikActive is set and at zero otherwise.
 */
#include "seagull/Ikscript.h"

#include "platform/anim/Animator.h"

namespace mw {

void Ikscript::describe(Describe<Ikscript>& d) {
    d.field("animator", &Ikscript::animator)
        .field("ikActive", &Ikscript::ikActive)
        .field("rightHandObj", &Ikscript::rightHandObj)
        .field("lookObj", &Ikscript::lookObj);
}
MW_REGISTER(Ikscript)

void Ikscript::onAnimatorIK(int /*layer*/) {
    Animator* a = animator.get();
    if (!a) return;
    if (ikActive) {
        // The two targets are independent: either may be unset, and the other still applies.
        if (lookObj) {
            a->setLookAtWeight(1);
            a->setLookAtPosition(lookObj->transform().position());
        }
        if (rightHandObj) {
            a->setIKPositionWeight(IKGoal::RightHand, 1);
            a->setIKRotationWeight(IKGoal::RightHand, 1);
            a->setIKPosition(IKGoal::RightHand, rightHandObj->transform().position());
            a->setIKRotation(IKGoal::RightHand, rightHandObj->transform().rotation());
        }
    } else {
        // With no weight the stored goals have no effect, so they need no reset.
        a->setIKPositionWeight(IKGoal::RightHand, 0);
        a->setIKRotationWeight(IKGoal::RightHand, 0);
        a->setLookAtWeight(0);
    }
}

}  // namespace mw
