/*
 * Turns arrivals on the two driving levels into progress on the QuestManager beside it, by setting
 * that quest's counter to 1. The level number gates every event, so calls made on other levels
 * change nothing. Arrivals come in as a collision key, as a step along the destinations, or as a
 * vehicle whose name must match the level.
 */
#include "seagull/PlayerTriggerEvents.h"

#include "mission/QuestManager.h"
#include "seagull/Tranformation.h"

namespace mw {

void PlayerTriggerEvents::describe(Describe<PlayerTriggerEvents>& d) {
    d.state("questManager", &PlayerTriggerEvents::questManager)
        .field("destination", &PlayerTriggerEvents::destination)
        .field("objects", &PlayerTriggerEvents::objects)
        .field("successPoints", &PlayerTriggerEvents::successPoints)
        .field("needVehicle", &PlayerTriggerEvents::needVehicle)
        .op("pointNext", &PlayerTriggerEvents::pointNext)
        .op("verifyVehicle", &PlayerTriggerEvents::verifyVehicle)
        .op("carOnReachDestination", &PlayerTriggerEvents::carOnReachDestination);
}
MW_REGISTER(PlayerTriggerEvents)

void PlayerTriggerEvents::start() {
    questManager = Ref<QuestManager>(getComponent<QuestManager>());
}

// Looks again whenever the reference is empty, so events may arrive before start() has run.
QuestManager* PlayerTriggerEvents::quest() {
    if (!questManager) questManager = Ref<QuestManager>(getComponent<QuestManager>());
    return questManager.get();
}

// Without a quest the result is -1, which matches no level; a caller that has seen 1 or 6 may
// therefore use quest() unchecked.
int PlayerTriggerEvents::level() {
    QuestManager* q = quest();
    return q ? q->levelno : -1;
}

void PlayerTriggerEvents::onCollision(const std::string& key, Ref<GameObject>) {
    if (level() == 1 && key == "Car") quest()->counter = 1;
}

void PlayerTriggerEvents::pointNext() {
    if (level() != 1) return;
    QuestManager* q = quest();
    // With destinations at 2, two calls count down to 0 and move the marker; the third sets the
    // counter.
    if (q->destinations > 0) {
        q->destinations -= 1;
        if (destination && !successPoints.empty() && successPoints[0])
            destination->transform().setPosition(successPoints[0]->transform().position());
    } else {
        q->counter = 1;
    }
}

void PlayerTriggerEvents::verifyVehicle(Ref<GameObject> vehicle) {
    if (!vehicle) return;
    const int l = level();
    if (l == 1 && vehicle->name == "MafiaCar") {
        if (auto* t = getComponent<Tranformation>()) t->getOutOfVehicle();
        quest()->counter = 1;
    } else if (l == 6 && vehicle->name == "RobbersCar") {
        quest()->counter = 1;
    }
}

void PlayerTriggerEvents::carOnReachDestination(Ref<GameObject> vehicle) {
    const int l = level();
    if (l == 1 || l == 6) verifyVehicle(vehicle);
}

}  // namespace mw
