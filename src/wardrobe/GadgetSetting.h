#pragma once

#include <vector>

#include "wardrobe/InappController.h"

namespace mw {

// On the playable seagull: wears the gadget chosen in the wardrobe, in its chosen colour,
// but only when the player owns it.
class GadgetSetting : public Component {
    MW_COMPONENT(GadgetSetting)
  public:
    std::vector<Asset<Gadgets>> SeagallGadgets;   // by gadget type
    std::vector<Ref<GameObject>> GadgetsObjects;  // the models on this seagull, by gadget type

    void start() override;
    bool IsGadgetUnlock(InappController::GadgetType gadget) const {
        return InappController::IsGadgetUnlock(gadget);
    }
};

}  // namespace mw
