/*
 * Walks an object in a straight line to its target each frame and lets trigger zones steer it. A
 * "WayPoint" zone can hand over the next target and start activities while the walk goes on; a
 * "FinalWayPoint" zone ends the walk first and then does its own. What a zone does is read from
 * the NextActivate marker on it, and its EnableDisableObjects switch is run along the way.
 * Activities on the walker are called by name and are skipped where the component is absent.
 */
#include "objectives/patrolling.h"

#include "objectives/EnableDisableObjects.h"
#include "objectives/FishJumping.h"
#include "objectives/NextActivate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {

void patrolling::describe(Describe<patrolling>& d) {
    d.field("moving", &patrolling::moving)
        .field("Target", &patrolling::Target)
        .field("Speed", &patrolling::Speed)
        .field("Anim", &patrolling::Anim)
        .field("walkBool", &patrolling::walkBool)
        .op("StartMoving", &patrolling::StartMoving)
        .op("StopMoving", &patrolling::StopMoving);
}
MW_REGISTER(patrolling)

namespace {

void runSwitch(GameObject& zone) {
    if (auto* sw = zone.getComponent<EnableDisableObjects>()) sw->Execute();
}

// The fun-mode activities live in their own folder; the walker reaches them by name so that a
// walker in a level (which has none of them) carries no link to the fun mode.
void callActivity(GameObject& walker, const char* type, const char* op) {
    if (Component* activity = walker.getComponent(type)) activity->callOp(op);
}

}  // namespace

void patrolling::update() {
    // The position is taken before the step so that the last line can tell whether the object
    // really moved. At Speed 10 a frame of 0.02 seconds covers at most 0.2 units. Once the target
    // is reached the two positions match and the walk bool drops, even with `moving` still true.
    const Vec3 from = transform().position();
    if (moving && Target)
        transform().setPosition(moveTowards(from, Target->transform().position(), Speed * Time::deltaTime()));
    if (Anim && !walkBool.empty()) Anim->setBool(walkBool, transform().position() != from);
}

void patrolling::StartMoving() {
    setEnabled(true);
    moving = true;
}

// The component stays enabled and keeps its Target, so update can still clear the walk bool and
// StartMoving resumes the same leg.
void patrolling::StopMoving() {
    moving = false;
}

void patrolling::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    if (zone.tag == "WayPoint")
        atWaypoint(zone);
    else if (zone.tag == "FinalWayPoint")
        atFinalWaypoint(zone);
}

void patrolling::atWaypoint(GameObject& zone) {
    if (auto* marker = zone.getComponent<NextActivate>()) {
        // At a plain waypoint the switch needs a marker beside it to run; at the final one it runs
        // without a marker too.
        runSwitch(zone);
        // A marker with no Target leaves the walker on its present one.
        if (marker->Target) Target = marker->Target;
        if (marker->AllowPick) catchFish();
        if (marker->Sit) callActivity(gameObject(), "FlyOnTree", "SitOnTree");
        if (marker->SnatchFood) callActivity(gameObject(), "SnatchFood", "Snatch");
        if (marker->DestroyBallon) callActivity(gameObject(), "SmashBallons", "Smash");
    }
    // Outside the marker test, so the walker turns after each waypoint, by then toward the new
    // target if one was given.
    faceTarget();
}

void patrolling::atFinalWaypoint(GameObject& zone) {
    // Stopping comes first, so the target set below is only stored and the object does not set off
    // toward it by itself.
    moving = false;
    if (Anim) Anim->setBool("Fly", false);
    auto* marker = zone.getComponent<NextActivate>();
    if (marker && marker->FishCaught) callActivity(gameObject(), "FishCaught", "Drop");
    if (marker && marker->Target) Target = marker->Target;  // the next leg, walked when a flow says so
    if (marker && marker->Frisbee) callActivity(gameObject(), "FrisbeeFeature", "Drop");
    if (marker && marker->Flyoff) callActivity(gameObject(), "FlyOnTree", "FlyOff");
    runSwitch(zone);
}

// The fish goes from the water into the beak and stops leaping.
void patrolling::catchFish() {
    FishInBeak* catcher = nullptr;
    // FishInBeak is not a Component, so each component is tried with a cross-cast. The assignment
    // inside the condition leaves `catcher` null when none matches.
    for (auto& c : gameObject().components())
        if ((catcher = dynamic_cast<FishInBeak*>(c.get()))) break;
    if (!catcher) return;
    if (GameObject* inBeak = catcher->fishModelChild()) inBeak->setActive(true);
    GameObject* fish = catcher->fishModel();
    if (fish) fish->setActive(false);
    if (auto* source = getComponent<AudioSource>(); source && catcher->fishCaughtSound())
        source->playOneShot(catcher->fishCaughtSound());
    // The flags are cleared on the free fish, already inactive by now; with no fish the lookup
    // yields null and is skipped.
    if (auto* leaps = fish ? fish->getComponent<FishJumping>() : nullptr) {
        leaps->Down = false;
        leaps->up = false;
        leaps->jump = false;
    }
}

void patrolling::faceTarget() {
    if (Target) transform().lookAt(Target->transform().position());
}

}  // namespace mw
