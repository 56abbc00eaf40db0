#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

// The main-menu tutorial shown after a name is confirmed: two batches of five pictures,
// one a second, over the fun-mode world with its controls off.
class TutorialMainMenu : public Component {
    MW_COMPONENT(TutorialMainMenu)
  public:
    Ref<GameObject> TutorialPanel;
    std::vector<Ref<GameObject>> First_TutorialImages;  // 0..4 first batch, 5..9 second
    Ref<GameObject> MainPanel;

    void StartTutorial();
    void SecondTutorial();
    void TutorialOff();

  private:
    Routine showBatch(int first);
    void hubControls(bool on);
    Coroutine batch_;
};

}  // namespace mw
