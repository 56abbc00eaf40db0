#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace mw {

// Closes a level that carries the gull on (the ferry of level 12): the seagull leaves and the
// level its table row names loads.
class PointsAndDestinations : public Component {
    MW_COMPONENT(PointsAndDestinations)
  public:
    int questId = 0;
    Ref<GameObject> player;
    Ref<GameObject> destination;
    std::vector<Ref<GameObject>> objects;
    std::vector<Vec3> successPoints;
    int counter = 0;
    int carriesTo = -1;  // the level table's ride target for the running level

    void start() override;
    void Action();
    void showAction() {}
    void reachedDestination() {}
    void pointNext() {}

  private:
    void lookUp();
    Routine leave();
};

}  // namespace mw
