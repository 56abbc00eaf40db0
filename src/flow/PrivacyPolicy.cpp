/*
 * Shows a panel until the policy is accepted once, then swaps it for the loading objects.
 * AcceptPolicy() stores the flag that awake() tests; Exit() quits and stores nothing.
 */
#include "flow/PrivacyPolicy.h"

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
    // Any stored value other than 1 leaves the panel up.
    if (Prefs::getInt("PrivacyPolicy") == 1) goToLoading();
}

void PrivacyPolicy::AcceptPolicy() {
    Prefs::setInt("PrivacyPolicy", 1);
    goToLoading();
}

void PrivacyPolicy::Exit() {
    Application::quit();
}

void PrivacyPolicy::goToLoading() {
    if (loadingobj) loadingobj->setActive(true);
    if (LoadingCanvas) LoadingCanvas->setActive(true);
    gameObject().setActive(false);
}

}  // namespace mw
