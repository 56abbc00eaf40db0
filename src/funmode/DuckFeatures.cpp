#include "funmode/DuckFeatures.h"

#include "analytics/AnalyticsManager.h"
#include "gamecore/AudioManager.h"
#include "gamecore/ControlsLock.h"
#include "platform/core/Log.h"

namespace mw {

void DuckFeatures::describe(Describe<DuckFeatures>& d) {
    d.field("Feature_Buttons", &DuckFeatures::Feature_Buttons)
        .field("Hero", &DuckFeatures::Hero)
        .field("MenuPanel", &DuckFeatures::MenuPanel)
        .op("ControllsOff", &DuckFeatures::ControllsOff)
        .op("ControllsOn", &DuckFeatures::ControllsOn)
        .op("ChangeSound", &DuckFeatures::ChangeSound)
        .op("ChangeSoundToMenu", &DuckFeatures::ChangeSoundToMenu);
}
MW_REGISTER(DuckFeatures)

namespace {

// The touch components belong to the seagull controls; their flags are set through their
// described fields so the hub does not depend on their headers.
void setFlag(GameObject& go, const char* type, const char* field, bool value) {
    // Type and field are matched by their text, so renaming either in the touch components must be
    // repeated in setControls. A missing component is skipped.
    if (Component* c = go.getComponent(type)) c->setField(field, value);
}

}  // namespace

void DuckFeatures::awake() {
    controlslock::changed().subscribe(this, &DuckFeatures::setControls);
}

void DuckFeatures::start() {
    ControllsOff();
}

void DuckFeatures::showButtons() {
    const bool show = on_ && !(MenuPanel && MenuPanel->activeInHierarchy());
    if (shown_ == static_cast<int>(show)) return;
    shown_ = show;
    for (auto& b : Feature_Buttons)
        if (b) b->setActive(show);
}

void DuckFeatures::lateUpdate() {
    // The menu panel comes and goes by its own controls, often in the same click as a switch.
    if (MenuPanel) showButtons();
}

void DuckFeatures::setControls(bool on) {
    on_ = on;
    shown_ = -1;
    showButtons();
    if (!Hero) return;
    setFlag(*Hero, "TouchScreen", "allowSwipe", on);
    setFlag(*Hero, "CFPPRotate", "IsRotate", on);
}

void DuckFeatures::ControllsOff() {
    setControls(false);
}

void DuckFeatures::ControllsOn() {
    setControls(true);
}

void DuckFeatures::ChangeSound() {
    // Sound and analytics are checked separately, so one still works when the other manager is
    // absent. Only this direction reports a fun-mode start; going back to the menu track reports
    // nothing.
    if (AudioManager::instance)
        AudioManager::instance->PlayBackgroundSound(AudioManager::SoundType::outDoorActions);
    if (AnalyticsManager::instance)
        AnalyticsManager::instance->FunModeStart(AnalyticsManager::FunModeType::outDoor);
}

void DuckFeatures::ChangeSoundToMenu() {
    if (AudioManager::instance) AudioManager::instance->PlayBackgroundSound(AudioManager::SoundType::bgMusic);
}

}  // namespace mw
