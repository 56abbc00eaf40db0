#pragma once

#include "platform/core/Object.h"

namespace mw {

// The one-time privacy policy panel in front of the loading screen.
class PrivacyPolicy : public Component {
    MW_COMPONENT(PrivacyPolicy)
  public:
    Ref<GameObject> loadingobj;
    Ref<GameObject> LoadingCanvas;

    void awake() override;
    void AcceptPolicy();
    void Exit();

  private:
    void goToLoading();
};

}  // namespace mw
