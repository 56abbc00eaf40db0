#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace mw {

// One target's line on the HUD: what is left of it ("3 left"), with a short pulse each time
// the number changes, so the player sees the catch counted.
class TargetCount : public Component {
    MW_COMPONENT(TargetCount)
  public:
    Ref<Text> Left;
    std::string what;  // what is counted, one of it ("peck"): "3 pecks left"; empty: "3 left"
    Color flashColor{1.0f, 0.84f, 0.3f, 1.0f};
    float flashSeconds = 0.6f;

    void Show(int left);
    void update() override;

    static std::string leftText(int left, const std::string& what = "");

  private:
    int shown_ = -1;  // -1: nothing shown yet, so the first number does not flash
    float flash_ = 0;
    Color rest_ = Color::white;
};

}  // namespace mw
