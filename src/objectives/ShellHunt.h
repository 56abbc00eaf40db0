#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

class Text;
class flying;

// Free mode's exploration on the play scene: wakes the hidden shells, keeps the HUD's count,
// says what each find paid, and pays the first flight of the day. Outside free mode it
// leaves the shells asleep and the HUD as it was.
class ShellHunt : public Component {
    MW_COMPONENT(ShellHunt)
  public:
    Ref<GameObject> shells;        // the parent of every shell
    Ref<GameObject> counterPanel;  // the HUD's "Shells 3/30"
    Ref<Text> counter;
    Ref<GameObject> toast;  // a line that says what a find or the first flight paid
    Ref<Text> toastText;
    Ref<flying> gull;  // the playable gull's flight, for the first flight of the day
    float toastSeconds = 2.5f;

    void start() override;
    void onDisable() override;
    void update() override;

    void ShellFound(int coins);
    bool hunting() const { return hunting_; }

  private:
    void showCount();
    void say(const std::string& line);
    bool hunting_ = false;
    bool flightChecked_ = false;
    float toastLeft_ = 0;
};

}  // namespace mw
