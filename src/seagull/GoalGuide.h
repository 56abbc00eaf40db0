#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The guidance pointer of a level with many goals of a kind (worms, balloons, coins): it hovers
// over the nearest one still there, moves on when that one is taken, and goes when all are.
// The goals are its own siblings, by name; later names wait until the earlier ones are done.
class GoalGuide : public Component {
    MW_COMPONENT(GoalGuide)
  public:
    std::vector<std::string> goalNames;
    float height = 0.0f;          // above the goal's origin
    float repickSeconds = 0.25f;  // how often the nearest goal is chosen again
    Ref<GameObject> player;       // the gull; found by its "Player" tag when not set
    Ref<GameObject> current;      // the goal it shows now (read-only)

    void update() override;
    // The goal to show: the nearest active sibling of the first name that still has one.
    GameObject* pick(Vec3 from) const;

  private:
    void showChildren(bool on);
    float sincePick_ = 1e9f;
    int shown_ = -1;
};

}  // namespace mw
