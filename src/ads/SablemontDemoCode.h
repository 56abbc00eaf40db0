#pragma once

#include "platform/core/Object.h"

namespace mw {

// Shows an app-open advert when the app comes back to the foreground, except for the two
// app-state changes a full-screen advert itself causes (the advert manager's chk).
class SablemontDemoCode : public Component {
    MW_COMPONENT(SablemontDemoCode)
  public:
    static inline Ref<SablemontDemoCode> instance;
    int zer = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;
    // With an ads::AppState.
    void OnAppStateChanged(int state);

  private:
    void OnFocus(bool paused);
    bool destroyed_ = false;
};

}  // namespace mw
