/*
 * Lets the player past the policy panel once acceptance is stored. AcceptPolicy() records it, and
 * awake() finds it on later runs and skips straight ahead.
 */
#include "flow/PrivacyPolicy.h"

#include "gamecore/PrefKeys.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void PrivacyPolicy::describe(Describe<PrivacyPolicy>& d) {
    d.field("loadingobj", &PrivacyPolicy::loadingobj)
        .field("LoadingCanvas", &PrivacyPolicy::LoadingCanvas)
        .op("AcceptPolicy", &PrivacyPolicy::AcceptPolicy)
        .op("Exit", &PrivacyPolicy::Exit);
}
MW_REGISTER(PrivacyPolicy)

void PrivacyPolicy::awake() {
    if (Prefs::getInt(prefkeys::kPrivacyPolicy) == 1) goToLoading();
}

void PrivacyPolicy::AcceptPolicy() {
    Prefs::setInt(prefkeys::kPrivacyPolicy, 1);
    goToLoading();
}

void PrivacyPolicy::Exit() {
    Application::quit();
}

// Shared by the accept and the already-accepted paths. This object is switched off last, after its
// replacements are showing.
void PrivacyPolicy::goToLoading() {
    if (loadingobj) loadingobj->setActive(true);
    if (LoadingCanvas) LoadingCanvas->setActive(true);
    gameObject().setActive(false);
}

}  // namespace mw
