#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// Scatters food over the first seven points when the scene starts.
class StarterSettings : public Component {
    MW_COMPONENT(StarterSettings)
  public:
    std::vector<Asset<ObjectTemplate>> Mushrooms;  // only the first is used
    Ref<GameObject> FoodPoints;

    void start() override;
    void update() override {}
};

}  // namespace mw
