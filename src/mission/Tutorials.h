#pragma once

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// The play-scene tutorial: a panel of steps the player moves through; after the last one the
// level is set up and "Tutorial" = 1.
class Tutorials : public Component {
    MW_COMPONENT(Tutorials)
  public:
    Ref<GameObject> SkipButton;
    Ref<GameObject> tutorialPanel;
    int progress = 0;

    void tutorialOk();
    void Skip();

  private:
    QuestManager* manager() const;
};

}  // namespace mw
