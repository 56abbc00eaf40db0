/*
 * Binds rows of sliders, toggles and key labels to named settings, and captures keys for
 * rebinding. awake() sets slider ranges and listeners once; after that a moved slider writes its
 * setting directly, while the other operations change state and call refresh() to redraw the rows.
 * Rebind() only marks an action as waiting in capturing_, and update() finishes the job when a key
 * goes down. Open() and Close() also tell Settings whether the screen is open, which has to match
 * the panel.
 */
#include "flow/SettingsScreen.h"

#include <cmath>
#include "gamecore/PrefKeys.h"

#include "gamecore/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Settings.h"
#include "platform/ui/Ui.h"
#include "seagull/DesktopKeys.h"

namespace mw {

void SettingsScreen::SliderRow::describe(Describe<SliderRow>& d) {
    d.field("setting", &SliderRow::setting)
        .field("slider", &SliderRow::slider)
        .field("value", &SliderRow::value);
}
void SettingsScreen::ToggleRow::describe(Describe<ToggleRow>& d) {
    d.field("setting", &ToggleRow::setting).field("label", &ToggleRow::label);
}
void SettingsScreen::KeyRow::describe(Describe<KeyRow>& d) {
    d.field("action", &KeyRow::action).field("label", &KeyRow::label);
}
void SettingsScreen::describe(Describe<SettingsScreen>& d) {
    d.field("Panel", &SettingsScreen::Panel)
        .field("musicSlider", &SettingsScreen::musicSlider)
        .field("musicValue", &SettingsScreen::musicValue)
        .field("sliders", &SettingsScreen::sliders)
        .field("toggles", &SettingsScreen::toggles)
        .field("keys", &SettingsScreen::keys)
        .field("status", &SettingsScreen::status)
        .state("capturing", &SettingsScreen::capturing_)
        .op("Open", &SettingsScreen::Open)
        .op("Close", &SettingsScreen::Close)
        .op("Toggle", &SettingsScreen::Toggle)
        .op("Rebind", &SettingsScreen::Rebind)
        .op("ResetDefaults", &SettingsScreen::ResetDefaults);
}
MW_REGISTER(SettingsScreen)

namespace {

// Picks the unit by setting name. A renderScale of 49 reads "Auto" and 75 reads "75 %", as it is
// already a percentage; a deadZone of 0.25 is a fraction and reads "25 %".
std::string words(const std::string& setting, float v) {
    if (setting == "renderScale")
        return v < 50 ? "Auto" : std::to_string(static_cast<int>(std::lround(v))) + " %";
    if (setting == "effectsVolume" || setting == "deadZone")
        return std::to_string(static_cast<int>(std::lround(v * 100))) + " %";
    // Multipliers: one decimal ("1.5x").
    const int tenths = static_cast<int>(std::lround(v * 10));
    // Whole and decimal digit are split from the rounded tenths: 1.25 gives 13 tenths, so "1.3x".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "x";
}

}  // namespace

void SettingsScreen::awake() {
    // Listeners are added, not replaced, so a second pass would make every slider move run its
    // handler twice.
    if (listening_) return;
    listening_ = true;
    for (size_t i = 0; i < sliders.size(); ++i) {
        const SliderRow& row = sliders[i];
        if (!row.slider) continue;
        // A row that names an unknown setting is logged and gets no listener; the remaining rows
        // are still set up.
        if (const SettingInfo* info = Settings::find(row.setting)) {
            row.slider->minValue = info->lo;
            row.slider->maxValue = info->hi;
        } else {
            logError("SettingsScreen: no setting \"" + row.setting + "\"");
            continue;
        }
        Ref<SettingsScreen> self(this);
        const std::string name = row.setting;
        // The handler outlives this loop, so it holds its own copy of the name and an index
        // instead of a reference to the row. The index is checked again on use in case the list
        // has become shorter.
        row.slider->addListener([self, name, i](float v) {
            if (!self) return;
            Settings::set(name, v);
            if (i < self->sliders.size() && self->sliders[i].value)
                self->sliders[i].value->text = words(name, Settings::get(name));
        });
    }
    if (musicSlider) {
        Ref<SettingsScreen> self(this);
        musicSlider->minValue = 0;
        musicSlider->maxValue = 1;
        musicSlider->addListener([self](float v) {
            if (self) self->musicChanged(v);
        });
    }
    // Comes after the ranges are set, so the stored values are placed on the right scale.
    refresh();
}

void SettingsScreen::musicChanged(float v) {
    // What the sound screen's slider does, word for word: store, then hand to the music.
    Prefs::setFloat(prefkeys::kMusic, v);
    if (AudioManager::instance && AudioManager::instance->musicSource)
        AudioManager::instance->musicSource->volume = Prefs::getFloat(prefkeys::kMusic);
    if (musicValue) musicValue->text = std::to_string(static_cast<int>(std::lround(v * 100))) + " %";
}

// Redraws from the stored values and never writes them. The sliders are set without notifying,
// because their listeners would otherwise store each value again.
void SettingsScreen::refresh() {
    for (const SliderRow& row : sliders) {
        if (!Settings::find(row.setting)) continue;
        const float v = Settings::get(row.setting);
        if (row.slider) row.slider->setValueWithoutNotify(v);
        if (row.value) row.value->text = words(row.setting, v);
    }
    if (musicSlider) musicSlider->setValueWithoutNotify(AudioManager::musicVolume());
    if (musicValue)
        musicValue->text =
            std::to_string(static_cast<int>(std::lround(AudioManager::musicVolume() * 100))) + " %";
    for (const ToggleRow& row : toggles)
        if (row.label) row.label->text = Settings::get(row.setting) != 0 ? "On" : "Off";
    for (const KeyRow& row : keys)
        if (row.label)
            row.label->text =
                row.action == capturing_ ? "..." : DesktopKeys::keyLabel(DesktopKeys::keyFor(row.action));
}

void SettingsScreen::setStatus(const std::string& s) {
    if (status) status->text = s;
}

void SettingsScreen::Open() {
    // Drops a capture left pending; otherwise its row would still show "..." and the next key
    // would be taken for it.
    capturing_.clear();
    setStatus("");
    refresh();
    if (Panel) Panel->setActive(true);
    Settings::setScreenOpen(true);
}

void SettingsScreen::Close() {
    capturing_.clear();
    if (Panel) Panel->setActive(false);
    Settings::setScreenOpen(false);
}

// Tests the panel first, so disabling a screen that is already closed leaves the open flag alone.
void SettingsScreen::onDisable() {
    // A scene left with the screen open must not leave the keys dead.
    if (Panel && Panel->activeSelf()) Settings::setScreenOpen(false);
}

void SettingsScreen::Toggle(std::string setting) {
    const SettingInfo* info = Settings::find(setting);
    if (!info) {
        logError("SettingsScreen: no setting \"" + setting + "\"");
        return;
    }
    // Any non-zero value counts as on, so it flips to 0, and 0 flips to 1.
    Settings::set(setting, Settings::get(setting) != 0 ? 0.0f : 1.0f);
    refresh();
}

void SettingsScreen::Rebind(std::string action) {
    const DesktopKeys::Action* a = DesktopKeys::findAction(action);
    if (!a) {
        logError("SettingsScreen: no control \"" + action + "\" to rebind");
        return;
    }
    // Calling this again before a key arrives moves the capture to the new action; refresh() then
    // puts "..." on that row and gives the earlier one its key label back.
    capturing_ = action;
    setStatus(std::string("Press a key for ") + a->label + " (Esc: keep " +
              DesktopKeys::keyLabel(DesktopKeys::keyFor(action)) + ")");
    refresh();
}

void SettingsScreen::ResetDefaults() {
    Settings::resetToDefaults();
    capturing_.clear();
    setStatus("Back to the defaults");
    refresh();
}

void SettingsScreen::update() {
    if (capturing_.empty()) {
        // Escape dismisses a notice left from the last key change ("Q is already used for Climb").
        if (Input::getKeyDown("escape") && status && !status->text.empty()) setStatus("");
        return;
    }
    // From here a capture is pending, and it waits across frames until some key goes down.
    const std::vector<std::string> down = Input::keysDown();
    if (down.empty()) return;
    const std::string action = capturing_;
    // Cleared before the outcome is known, so a refused key ends the capture too and the player
    // has to start Rebind() again. It also lets refresh() below show a key in place of "...".
    capturing_.clear();
    // If several keys go down in one frame, the first in the list counts.
    std::string key = down.front();
    // Escape is tested before rebind() is called, so it cancels and never becomes the new key. An
    // empty answer from rebind() means success; any other text is the reason shown to the player.
    if (key == "escape") {
        setStatus("");
    } else if (std::string why = DesktopKeys::rebind(action, key); !why.empty()) {
        setStatus(why);
    } else {
        const DesktopKeys::Action* a = DesktopKeys::findAction(action);
        setStatus(std::string(a ? a->label : action.c_str()) + ": " + DesktopKeys::keyLabel(key));
    }
    refresh();
}

}  // namespace mw
