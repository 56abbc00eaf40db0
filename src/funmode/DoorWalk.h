#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class DuckFeatures;

// The fun-mode control that takes the seagull through a door: it walks to the door zone, the
// zone's white flash moves it to the other side, and it turns back to the player.
class DoorWalk : public Component {
    MW_COMPONENT(DoorWalk)
  public:
    Ref<GameObject> Gull;
    Ref<DuckFeatures> Df;
    Ref<GameObject> OutdoorDoor, IndoorDoor;               // the door zones' objects
    Ref<GameObject> IndoorSet;                             // shown while indoors
    std::vector<Ref<GameObject>> OutdoorOnly, IndoorOnly;  // controls shown on one side only
    float Speed = 1.5f;
    Vec3 FaceOnArrival{0, 180, 0};
    float settle = 3.0f;  // seconds after the door for the white to clear

    bool walking = false;  // run-time

    void update() override;
    void GoInside();
    void GoOutside();

  private:
    Routine walkTo(Ref<GameObject> door);
};

}  // namespace mw
