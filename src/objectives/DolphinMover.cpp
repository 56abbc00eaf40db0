/*
 * Swims the dolphin along a looping route, returns it to its start after a fixed time and turns it
 * into the gull's mount on request. start records the pose that ResetPositonOnstart later
 * restores, and update steers towards the current route point while isPatrolling is set. StartRide
 * seats the gull and points the joystick and camera at this object. From then on onTriggerEnter
 * reports the coins and finish it meets to the quest manager found in start.
 */
#include "objectives/DolphinMover.h"

#include "gamecore/AudioManager.h"
#include "mission/QuestManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/input/MovementJoystick.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Collider.h"
#include "seagull/VehicleCamera.h"

namespace mw {

void DolphinMover::describe(Describe<DolphinMover>& d) {
    d.field("Coin_Sound", &DolphinMover::Coin_Sound)
        .field("Joystic", &DolphinMover::Joystic)
        .field("vehicleCamera", &DolphinMover::vehicleCamera)
        .field("mainPlayer", &DolphinMover::mainPlayer)
        .field("ridePosition", &DolphinMover::ridePosition)
        .field("parant", &DolphinMover::parant)
        .field("isPatrolling", &DolphinMover::isPatrolling)
        .field("speed", &DolphinMover::speed)
        .field("patrollingPoints", &DolphinMover::patrollingPoints)
        .field("anim", &DolphinMover::anim)
        .state("currentIndex", &DolphinMover::currentIndex)
        .state("distance", &DolphinMover::distance)
        .state("startPos", &DolphinMover::startPos)
        .state("riding", &DolphinMover::riding)
        .op("StartRide", &DolphinMover::StartRide)
        .op("IncreaseIndex", &DolphinMover::IncreaseIndex)
        .op("ResetPositonOnstart", &DolphinMover::ResetPositonOnstart);
}
MW_REGISTER(DolphinMover)

void DolphinMover::awake() {
    keepSingleInstance(instance, *this);
}

void DolphinMover::start() {
    qm = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    // Position and rotation are recorded before the dolphin moves, as the reset puts it back
    // exactly here.
    startPos = transform().position();
    startRot = transform().rotation();
    characterController = Ref<CharacterMover>(getComponent<CharacterMover>());
    // The method is scheduled by its name as a string, so renaming it means changing this text
    // too.
    invoke("ResetPositonOnstart", kResetAfter);
}

GameObject* DolphinMover::seat() const {
    // The seat is found by its place among the children. With three or fewer children there is
    // none, and adding or reordering children changes which object is hidden.
    Transform* c = transform().childCount() > 3 ? transform().child(3) : nullptr;
    return c ? &c->gameObject() : nullptr;
}

void DolphinMover::update() {
    if (!isPatrolling) return;
    if (patrollingPoints.empty()) {
        // The flag keeps an empty route from logging the same error every frame.
        if (!warnedNoRoute_) logError("DolphinMover: " + gameObject().path() + " has no route points");
        warnedNoRoute_ = true;
        return;
    }
    // An index outside the list falls back to the first point, so the lookup below stays in range.
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= patrollingPoints.size()) currentIndex = 0;
    GameObject* point = patrollingPoints[static_cast<size_t>(currentIndex)].get();
    if (!point) return;
    const Vec3 here = transform().position();
    distance = point->transform().position() - here;
    const float length = glm::length(distance);
    // Within one unit the point counts as reached. This frame's step still uses the old vector;
    // the turn below already looks at the new point.
    if (length < 1.0f) IncreaseIndex();
    if (length > 0.0f) {
        // Dividing by the length gives a unit direction, hence the zero test above. At speed 3 a
        // 0.02 s frame moves 0.06 units.
        const Vec3 step = distance / length * speed * Time::deltaTime();
        if (characterController && characterController->isActiveAndEnabled())
            characterController->move(step);
        else
            transform().setPosition(here + step);
    }
    GameObject* next = patrollingPoints[static_cast<size_t>(currentIndex)].get();
    if (!next) return;
    const Vec3 look = next->transform().position() - transform().position();
    // A zero look vector has no direction to turn to. The blend factor is the frame time, so a
    // 0.02 s frame covers 2% of the remaining turn and the turning slows as it nears the target.
    if (glm::length(look) > 1e-4f)
        transform().setRotation(slerp(transform().rotation(), lookRotation(look), Time::deltaTime()));
}

void DolphinMover::IncreaseIndex() {
    currentIndex += 1;
    if (currentIndex >= static_cast<int>(patrollingPoints.size())) currentIndex = 0;
}

void DolphinMover::ResetPositonOnstart() {
    if (GameObject* s = seat()) s->setActive(true);
    isPatrolling = false;
    currentIndex = 0;
    // Patrolling was switched off above, so update leaves the dolphin at this pose.
    transform().setPositionAndRotation(startPos, startRot);
}

void DolphinMover::StartRide() {
    if (GameObject* s = seat()) s->setActive(false);
    if (!mainPlayer) {
        logError("DolphinMover: no seagull to seat");
        return;
    }
    // The gull rides as a passenger: its own mover would collide with the dolphin and take
    // the coins the dolphin swims through.
    if (auto* mover = mainPlayer->getComponent<CharacterMover>()) mover->setEnabled(false);
    // The gull is placed on the seat point before it is attached to its new parent. Either step is
    // skipped if its object is not set.
    if (ridePosition)
        mainPlayer->transform().setPositionAndRotation(ridePosition->transform().position(),
                                                       ridePosition->transform().rotation());
    if (parant) mainPlayer->transform().setParent(&parant->transform(), true);
    MovementJoystick* stick = Joystic ? Joystic->getComponent<MovementJoystick>() : nullptr;
    // If the stick is not on the Joystic object itself, it is searched for among the children.
    if (!stick && Joystic) stick = Joystic->getComponentInChildren<MovementJoystick>(true);
    if (stick) {
        // Both axes now drive the dolphin in place of their former target, with speeds of their
        // own for the ride.
        stick->xAxisTarget = Ref<GameObject>(&gameObject());
        stick->yAxisTarget = Ref<GameObject>(&gameObject());
        stick->xAxisSpeed = 80;
        stick->yAxisSpeed = 12;
    }
    if (vehicleCamera) {
        vehicleCamera->target = Ref<GameObject>(&gameObject());
        vehicleCamera->distance = 6;
        vehicleCamera->height = 3.4f;
    }
    riding = true;
    // The dolphin's greeting click, where it carries one.
    if (auto* click = getComponent<AudioSource>(); click && click->clip) click->play();
}

void DolphinMover::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    if (zone.destroyPending()) return;  // already taken this frame
    if (zone.tag == "Coin") {
        if (AudioManager::instance) AudioManager::instance->Play2DSound(Coin_Sound);
        if (QuestManager* q = qm.get()) q->KillObject();
        world().destroy(zone);
    } else if (zone.tag == "FinalPoint") {
        // The finish counts as one quest kill, just as a coin does, but without the coin sound.
        if (QuestManager* q = qm.get()) q->KillObject();
        world().destroy(zone);
    }
}

}  // namespace mw
