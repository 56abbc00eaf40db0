#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Vehicle arrivals of the two driving levels (1 and 6); also takes the player out of a vehicle.
class PlayerTriggerEvents : public Component {
    MW_COMPONENT(PlayerTriggerEvents)
  public:
    Ref<QuestManager> questManager;
    Ref<GameObject> destination;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<GameObject>> successPoints;
    std::string needVehicle;

    void start() override;
    void onCollision(const std::string& key, Ref<GameObject> other);
    void pointNext();
    void verifyVehicle(Ref<GameObject> vehicle);
    void carOnReachDestination(Ref<GameObject> vehicle);

  private:
    QuestManager* quest();
    int level();
};

}  // namespace mw
