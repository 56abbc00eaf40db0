#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class Text;
class InappController;

// Beside the wardrobe's controls: says which skin and gadget the player owns and which one
// the gull wears, so a purchase is never in doubt.
class WardrobeMarks : public Component {
    MW_COMPONENT(WardrobeMarks)
  public:
    Ref<InappController> shop;
    Ref<GameObject> skinBadge;           // shown while the skin on show is owned
    Ref<Text> skinMark;                  // "Worn" or "Owned" on it
    std::vector<Ref<Text>> gadgetMarks;  // by gadget type: "Worn", "Owned" or the price

    void update() override;
};

}  // namespace mw
