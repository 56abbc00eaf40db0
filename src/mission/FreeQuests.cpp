/*
 * Writes a fixed hint into the side notifier's text for one quest number.
 */
#include "mission/FreeQuests.h"

#include "platform/ui/Ui.h"

namespace mw {

void FreeQuests::describe(Describe<FreeQuests>& d) {
    d.field("FreeQuestVar", &FreeQuests::FreeQuestVar)
        .field("mate", &FreeQuests::mate)
        .field("Child1", &FreeQuests::Child1)
        .field("Player", &FreeQuests::Player)
        .field("sideNotifier", &FreeQuests::sideNotifier)
        .op("StartFreeQuest", &FreeQuests::StartFreeQuest);
}
MW_REGISTER(FreeQuests)

void FreeQuests::StartFreeQuest(int quest) {
    // Only quest 4 has a notice; for other numbers, or without a notifier, nothing changes.
    if (quest != 4 || !sideNotifier) return;
    // Just the text is replaced; this method does not activate the notifier.
    if (auto* text = sideNotifier->gameObject().getComponentInChildren<Text>(true))
        text->text = "Go Sleep to get Baby Wolf";
}

}  // namespace mw
