#pragma once

#include "platform/core/Object.h"

namespace mw {

class DuckFeatures;

// The menu's free-mode choice: the lock over free mode, its unlock offer and the way in.
class ModeSelection : public Component {
    MW_COMPONENT(ModeSelection)
  public:
    Ref<GameObject> Tutoralpanel;
    Ref<GameObject> lockbtn;
    Ref<GameObject> lockPanel;
    Ref<DuckFeatures> Df;

    void start() override;
    void onDisable() override;

    void OpenLockPanel();
    void WatchVid();
    void NoUnlock();
    void Unlock();
    void PlayFreeMode();
};

}  // namespace mw
