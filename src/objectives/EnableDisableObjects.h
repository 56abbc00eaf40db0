#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace mw {

// The general zone switch: shows one list, hides another (which also takes this zone off
// the minimap) and fires the zone's scene event. A drop on a zone marked Success wins.
class EnableDisableObjects : public Component {
    MW_COMPONENT(EnableDisableObjects)
  public:
    std::vector<Ref<GameObject>> EnableObjects;
    std::vector<Ref<GameObject>> DisableObjects;
    SceneEvent trighrevent;
    bool Success = false;

    int executed = 0;  // run-time: how often the switch has run

    void Execute();
    void CallEvent();

    // The list switching shared with PickObject and SitPlayer: `owner` is the object whose
    // minimap marker goes when something is hidden.
    static void switchLists(GameObject& owner, const std::vector<Ref<GameObject>>& enable,
                            const std::vector<Ref<GameObject>>& disable);
};

}  // namespace mw
