#pragma once

#include "platform/core/Object.h"

namespace mw {

// The menu's free-mode/career choice: free mode unlocks once the career passed level 8.
class Modes : public Component {
    MW_COMPONENT(Modes)
  public:
    Ref<GameObject> CnvFreeMode;
    Ref<GameObject> lockImage;

    void start() override;

    void playCareerMode();
    void playFreeMode();
    void showCnvFreeMode();
    void hideCnvFreeMode();
    void watchVideo();
    void hideLocker();
};

}  // namespace mw
