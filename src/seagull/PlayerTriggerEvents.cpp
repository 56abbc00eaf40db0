#include "seagull/PlayerTriggerEvents.h"

#include "mission/QuestManager.h"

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

void PlayerTriggerEvents::start() {}
void PlayerTriggerEvents::onCollision(const std::string&, Ref<GameObject>) {}
void PlayerTriggerEvents::pointNext() {}
void PlayerTriggerEvents::verifyVehicle(Ref<GameObject>) {}
void PlayerTriggerEvents::carOnReachDestination(Ref<GameObject>) {}
QuestManager* PlayerTriggerEvents::quest() {
    return questManager.get();
}
int PlayerTriggerEvents::level() {
    return 0;
}

}  // namespace mw
