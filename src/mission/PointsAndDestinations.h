#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace mw {

// Closes level 12: the seagull leaves on the ferry and level 13 loads.
class PointsAndDestinations : public Component {
    MW_COMPONENT(PointsAndDestinations)
  public:
    int questId = 0;
    Ref<GameObject> player;
    Ref<GameObject> destination;
    std::vector<Ref<GameObject>> objects;
    std::vector<Vec3> successPoints;
    int counter = 0;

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
