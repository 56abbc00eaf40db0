/*
 * Dresses the seagull once at start from the wardrobe's static choice: hides the gadget models,
 * then shows the chosen one and recolours its material.
 */
#include "wardrobe/GadgetSetting.h"

namespace mw {

void GadgetSetting::describe(Describe<GadgetSetting>& d) {
    d.field("SeagallGadgets", &GadgetSetting::SeagallGadgets)
        .field("GadgetsObjects", &GadgetSetting::GadgetsObjects);
}
MW_REGISTER(GadgetSetting)

void GadgetSetting::start() {
    for (auto& model : GadgetsObjects)
        if (model) model->setActive(false);
    const auto type = InappController::gadgetType;
    // An unowned gadget can still be the current choice, as the wardrobe lets the player try one
    // on.
    if (type == InappController::GadgetType::Empty || !IsGadgetUnlock(type)) return;
    const auto i = static_cast<size_t>(type);
    if (i < GadgetsObjects.size() && GadgetsObjects[i]) GadgetsObjects[i]->setActive(true);
    if (i >= SeagallGadgets.size() || !SeagallGadgets[i]) return;
    const Gadgets& g = *SeagallGadgets[i];
    const auto colour = static_cast<size_t>(InappController::currentGadgetTexture);
    // The asset's own material is changed, not a copy.
    if (g.gadgetMaterial && colour < g.totalGadgets.size())
        g.gadgetMaterial->setMainTexture(g.totalGadgets[colour].gadgetTexture.shared());
}

}  // namespace mw
