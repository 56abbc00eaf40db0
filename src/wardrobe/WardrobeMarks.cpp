/*
 * Rewrites the wardrobe's ownership labels at each update from the shop's locks and the worn
 * choice, and keeps no state of its own, so a purchase shows at the next update.
 */
#include "wardrobe/WardrobeMarks.h"

#include "platform/ui/Ui.h"
#include "wardrobe/InappController.h"

namespace mw {

void WardrobeMarks::describe(Describe<WardrobeMarks>& d) {
    d.field("shop", &WardrobeMarks::shop)
        .field("skinBadge", &WardrobeMarks::skinBadge)
        .field("skinMark", &WardrobeMarks::skinMark)
        .field("gadgetMarks", &WardrobeMarks::gadgetMarks);
}
MW_REGISTER(WardrobeMarks)

void WardrobeMarks::update() {
    if (!shop) return;
    const bool owned = shop->IsSeagullUnlock();
    setActive(skinBadge, owned);
    if (owned) setText(skinMark, InappController::count == InappController::wornSkin() ? "Worn" : "Owned");

    const auto worn = InappController::wornGadget();
    // The slot index doubles as the GadgetType value, so both lists must follow the enum's order;
    // the shorter list ends the loop.
    for (size_t i = 0; i < gadgetMarks.size() && i < shop->SeagallGadgets.size(); ++i) {
        const auto g = static_cast<InappController::GadgetType>(i);
        std::string mark;
        // Worn is tested first, because a worn gadget can be owned as well.
        if (g == worn)
            mark = "Worn";
        else if (InappController::IsGadgetUnlock(g))
            mark = "Owned";
        else if (shop->SeagallGadgets[i])
            mark = std::to_string(shop->SeagallGadgets[i]->gadgetPrice) + " coins";
        setText(gadgetMarks[i], mark);
    }
}

}  // namespace mw
