#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The orbiting success camera: while the mission manager celebrates, a camera circles the
// active player; otherwise the normal camera shows.
class VehicleSuccess : public Component {
    MW_COMPONENT(VehicleSuccess)
  public:
    Ref<GameObject> questPrefab;  // carries the mission manager
    std::vector<Ref<GameObject>> playerList = std::vector<Ref<GameObject>>(3);
    Ref<GameObject> player;
    Ref<GameObject> RotCam;
    Ref<GameObject> MainCam;
    double time = 100;
    bool startFollow = true;

    void update() override;

  private:
    void orbit(float degreesPerSecond);
};

}  // namespace mw
