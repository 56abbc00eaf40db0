#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

// The loading screen: loads the play scene in the background and fills its bar with the
// load's progress until the new scene takes over.
class loadingscene : public Component {
    MW_COMPONENT(loadingscene)
  public:
    std::string levelName = "Enter Scene Name";
    Ref<GameObject> loadobj;
    Ref<GameObject> loadingBarFiller;  // carries the bar's fill image
    Ref<GameObject> Slider;

    void start() override;

  private:
    Routine loadLevel();
};

}  // namespace mw
