#include "flow/PlayerInfo.h"

#include "gamecore/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"

namespace mw {

void PlayerInfo::describe(Describe<PlayerInfo>& d) {
    d.field("NameObject", &PlayerInfo::NameObject)
        .field("NameField", &PlayerInfo::NameField)
        .field("MainCanvas", &PlayerInfo::MainCanvas)
        .field("ExitCanvas", &PlayerInfo::ExitCanvas)
        .field("GM", &PlayerInfo::GM)
        .op("AddName", &PlayerInfo::AddName);
}
MW_REGISTER(PlayerInfo)

void PlayerInfo::start() {
    // A name the player confirmed is theirs: the stand-in is written only until then.
    if (Prefs::getInt(prefkeys::kNameAdded) != 1) Prefs::setString(prefkeys::kPlayerName, "Player");
    if (Prefs::getInt(prefkeys::kNameAdded) == 1) gameObject().setActive(false);
}

void PlayerInfo::AddName() {
    NameField = NameObject ? NameObject->getComponent<InputField>() : nullptr;
    std::string name = NameField ? NameField->text() : "";
    logDebug(name);
    Prefs::setString(prefkeys::kPlayerName, name);
    Prefs::setInt(prefkeys::kNameAdded, 1);
    if (MainCanvas) MainCanvas->setActive(true);
    if (ExitCanvas) ExitCanvas->setActive(true);
    gameObject().setActive(false);
    // The tutorial belongs to the menu flow; reached by name so the panel works without it.
    if (GM)
        if (Component* tutorial = GM->getComponent("TutorialMainMenu")) tutorial->callOp("StartTutorial");
}

}  // namespace mw
