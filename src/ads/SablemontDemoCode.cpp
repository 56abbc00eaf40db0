#include "ads/SablemontDemoCode.h"

#include "ads/AppOpenAdManager.h"
#include "ads/MediationManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/services/Ads.h"

namespace mw {

void SablemontDemoCode::describe(Describe<SablemontDemoCode>& d) {
    d.state("zer", &SablemontDemoCode::zer);
}
MW_REGISTER(SablemontDemoCode)

void SablemontDemoCode::awake() {
    // One watcher per run: the menu scene that carries it loads again and again, and a second
    // watcher would count the skipped changes twice.
    if (instance && instance.get() != this) {
        destroyed_ = true;
        world().destroy(gameObject());
        return;
    }
    instance = Ref<SablemontDemoCode>(this);
}

void SablemontDemoCode::start() {
    if (destroyed_) return;
    world().dontDestroyOnLoad(gameObject());
    AppOpenAdManager::instance().LoadAd();
    ads::appStateChanged().subscribe(this, &SablemontDemoCode::OnAppStateChanged);
    Display::onPause().subscribe(this, &SablemontDemoCode::OnFocus);
}

void SablemontDemoCode::onDestroy() {
    ads::appStateChanged().unsubscribe(this, &SablemontDemoCode::OnAppStateChanged);
    Display::onPause().unsubscribe(this, &SablemontDemoCode::OnFocus);
    // The run is over: the app-open advert goes with its watcher.
    if (instance.get() == this && !destroyed_) AppOpenAdManager::reset();
}

void SablemontDemoCode::OnFocus(bool paused) {
    OnAppStateChanged(static_cast<int>(paused ? ads::AppState::Background : ads::AppState::Foreground));
}

void SablemontDemoCode::OnAppStateChanged(int state) {
    auto s = static_cast<ads::AppState>(state);
    logDebug(std::string("App State is ") + ads::appStateName(s));
    if (MediationManager::chk) {
        zer += 1;
        if (zer == 2) {
            zer = 0;
            MediationManager::chk = false;
        }
        return;
    }
    if (s == ads::AppState::Foreground) AppOpenAdManager::instance().ShowAdIfAvailable();
}

}  // namespace mw
