/*
 * Moves a person in a straight line to Target, with trigger zones steering the route. A "WayPoint"
 * zone carrying a NextActivate marker runs its switch, if it has one, and supplies the next
 * target; a "FinalWayPoint" zone clears moving, which halts update().
 */
#include "objectives/HumanPatrolling.h"

#include "objectives/EnableDisableObjects.h"
#include "objectives/NextActivate.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {

void HumanPatrolling::describe(Describe<HumanPatrolling>& d) {
    d.state("moving", &HumanPatrolling::moving)
        .field("Target", &HumanPatrolling::Target)
        .field("Speed", &HumanPatrolling::Speed)
        .field("Anim", &HumanPatrolling::Anim);
}
MW_REGISTER(HumanPatrolling)

void HumanPatrolling::start() {
    if (Anim) Anim->setBool("Run", true);
    moving = true;
}

void HumanPatrolling::update() {
    if (!moving || !Target) return;
    // The step is capped at the remaining distance: Speed 10 in a 0.02 s frame allows 0.2 units,
    // but from 0.1 away the walker lands on the target.
    transform().setPosition(
        moveTowards(transform().position(), Target->transform().position(), Speed * Time::deltaTime()));
}

void HumanPatrolling::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    if (zone.tag == "WayPoint") {
        if (auto* marker = zone.getComponent<NextActivate>()) {
            if (auto* sw = zone.getComponent<EnableDisableObjects>()) sw->Execute();
            // A marker without a target leaves the current one in place.
            if (marker->Target) Target = marker->Target;
        }
        if (Target) {
            // People turn about the vertical only: a target on a step must not tip them over.
            Vec3 to = Target->transform().position();
            to.y = transform().position().y;
            if (glm::length(to - transform().position()) > 1e-4f) transform().lookAt(to);
        }
    } else if (zone.tag == "FinalWayPoint") {
        moving = false;
        if (Anim) Anim->setBool("Run", false);
    }
}

}  // namespace mw
