#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

class Slider;
class Text;

// The settings screen, reachable from the main menu and the pause window: music and effects
// volume, vibration, graphics, window, frame-rate counter, touch comfort, the left-handed
// layout and the desktop keys. Every change is stored and applied at once.
class SettingsScreen : public Component {
    MW_COMPONENT(SettingsScreen)
  public:
    struct SliderRow {
        MW_RECORD(SliderRow)
        std::string setting;
        Ref<Slider> slider;
        Ref<Text> value;  // the value in words ("80 %")
    };
    struct ToggleRow {
        MW_RECORD(ToggleRow)
        std::string setting;
        Ref<Text> label;  // "On" / "Off"
    };
    struct KeyRow {
        MW_RECORD(KeyRow)
        std::string action;
        Ref<Text> label;  // the key it answers to now
    };

    Ref<GameObject> Panel;
    Ref<Slider> musicSlider;  // the sound screen's "music" key, as the sound screen writes it
    Ref<Text> musicValue;
    std::vector<SliderRow> sliders;
    std::vector<ToggleRow> toggles;
    std::vector<KeyRow> keys;
    Ref<Text> status;  // key capture prompts and refusals

    void awake() override;
    void update() override;
    void onDisable() override;

    void Open();
    void Close();
    void Toggle(std::string setting);
    // Waits for the next key for this action; Escape gives up.
    void Rebind(std::string action);
    void ResetDefaults();

    const std::string& capturing() const { return capturing_; }

  private:
    void refresh();
    void setStatus(const std::string& s);
    void musicChanged(float v);
    std::string capturing_;
    bool listening_ = false;
};

}  // namespace mw
