/*
 * Requests, shows and replaces the first network's adverts. start() initialises the network and
 * requests one advert of each kind; the Show methods then work on what was requested earlier.
 * Closing an interstitial or rewarded video requests its successor, and when one is not loaded the
 * call falls through to OrvelAdsManager. A completed video on either network sets kWatchYes before
 * raising FreeCoins, so listeners can rely on that value. Several callbacks capture this, which
 * ties the adverts to the manager's lifetime.
 */
#include "ads/MediationManager.h"

#include "ads/AdsBuildSettings.h"
#include "ads/OrvelAdsManager.h"
#include "gamecore/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/AdsHouse.h"
#include "platform/services/Analytics.h"

namespace mw {

void MediationManager::describe(Describe<MediationManager>& d) {
    d.field("banner_Id", &MediationManager::banner_Id)
        .field("nativeBanner_Id", &MediationManager::nativeBanner_Id)
        .field("interstitial_Id", &MediationManager::interstitial_Id)
        .field("rewardedVideo_Id", &MediationManager::rewardedVideo_Id)
        .field("app_Id", &MediationManager::app_Id)
        .op("ShowTopBanner", &MediationManager::ShowTopBanner)
        .op("HideTopBanner", &MediationManager::HideTopBanner)
        .op("ShowNativeBanner", &MediationManager::ShowNativeBanner)
        .op("HideNativeBanner", &MediationManager::HideNativeBanner)
        .op("ShowAdmobInterstial", &MediationManager::ShowAdmobInterstial)
        .op("ShowAdmobRewardedVideo", &MediationManager::ShowAdmobRewardedVideo)
        .op("UnlockFreeMode", &MediationManager::UnlockFreeMode)
        .op("ShowFreeCoins", &MediationManager::ShowFreeCoins);
}
MW_REGISTER(MediationManager)

MediationManager::MediationManager()
    : banner_Id(adsbuild::kBannerId),
      nativeBanner_Id(adsbuild::kNativeBannerId),
      interstitial_Id(adsbuild::kInterstitialId),
      rewardedVideo_Id(adsbuild::kRewardedVideoId),
      app_Id(adsbuild::kAppId) {}

void MediationManager::awake() {
    // A second manager gives way to the first. destroyed_ makes its start() and onDestroy() return
    // early, so it requests no adverts and does not clear the shared chk.
    if (Instance && Instance.get() != this) {
        logDebug("not again");
        destroyed_ = true;
        world().destroy(gameObject());
        return;
    }
    logDebug("again");
    Instance = Ref<MediationManager>(this);
    world().dontDestroyOnLoad(gameObject());
}

void MediationManager::start() {
    if (destroyed_) return;
    // Its completion only walks the adapters' status list: nothing waits for it.
    ads::network(ads::Network::First).initialise(app_Id, false, [] {});
    // The requests come after initialise(). RequestBanner() leaves its banner hidden, so
    // ShowTopBanner() has to come after it for the banner to be visible.
    RequestBanner();
    RequestInterstitial();
    RequestRewardedVideo();
    RequestNativeBanner();
    ShowTopBanner();
}

void MediationManager::onDestroy() {
    // A duplicate stops here, because chk is static and belongs to the surviving manager.
    if (destroyed_) return;
    chk = false;
    // The adverts go with the manager; their callbacks point at it.
    for (auto* a : {&bannerView, &nativebannerView, &interstitial, &rewardedAd})
        if (*a) (*a)->destroy();
    // Replaced rewarded videos still hold callbacks that capture this, so they are destroyed along
    // with the current one.
    for (auto& a : earlierRewarded_)
        a->destroy();
}

void MediationManager::RequestBanner() {
    // The old banner is destroyed before its pointer is overwritten, so a repeated request does
    // not leave two banners.
    if (bannerView) bannerView->destroy();
    bannerView =
        ads::network(ads::Network::First).create({ads::AdFormat::Banner, banner_Id, true, {0, 0}, {320, 50}});
    bannerView->on.loaded = [] { logDebug("HandleAdLoaded event received"); };
    bannerView->on.failedToLoad = [](const std::string& e) {
        logDebug("HandleFailedToReceiveAd event received with message: " + e);
    };
    bannerView->on.opened = [] {
        // Opening a banner, interstitial or rewarded video sets this flag; within this class only
        // onDestroy() clears it.
        chk = true;
        logDebug("HandleAdOpened event received");
    };
    bannerView->on.closed = [] { logDebug("HandleAdClosed event received"); };
    bannerView->on.paid = [](int64_t v, const std::string&) { ReportPaid("Banner", v); };
    bannerView->load();
    // Loading and showing are separate steps: the banner is fetched now but stays hidden until
    // ShowTopBanner().
    bannerView->hide();
    logDebug("Show Top Banner");
}

void MediationManager::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = ads::network(ads::Network::First).create({ads::AdFormat::Interstitial, interstitial_Id});
    interstitial->on.loaded = [] { logDebug("HandleAdLoaded event received"); };
    interstitial->on.failedToLoad = [](const std::string& e) {
        logDebug("HandleFailedToReceiveAd event received with message: " + e);
    };
    interstitial->on.opened = [] {
        chk = true;
        logDebug("HandleAdOpened event received");
    };
    interstitial->on.closed = [this] {
        logDebug("HandleAdClosed event received");
        // The next interstitial is requested as soon as this one closes, giving it time to load
        // before the next show call.
        RequestInterstitial();
    };
    interstitial->on.paid = [](int64_t v, const std::string&) { ReportPaid("interstial", v); };
    interstitial->load();
}

// Moves the current video into earlierRewarded_ instead of destroying it, then creates and loads a
// new one. When the call comes from the old video's closed callback, that advert therefore stays
// alive while its callback is still running.
void MediationManager::RequestRewardedVideo() {
    if (rewardedAd) {
        earlierRewarded_.push_back(std::move(rewardedAd));
        // Keeps the few most recent; an old one cannot be showing (a new one is asked for
        // only after a close or when the current one is not loaded).
        if (earlierRewarded_.size() > 4) {
            // The list is in order of age, so the front is the oldest. A fifth entry pushes it out
            // and four remain.
            earlierRewarded_.front()->destroy();
            earlierRewarded_.erase(earlierRewarded_.begin());
        }
    }
    rewardedAd = ads::network(ads::Network::First).create({ads::AdFormat::Rewarded, rewardedVideo_Id});
    // The callbacks below are set before load(), so a result that arrives during the load still
    // finds them.
    ads::Advert& ad = *rewardedAd;
    ad.on.loaded = [] { logDebug("HandleRewardedAdLoaded event received"); };
    ad.on.failedToLoad = [](const std::string& e) {
        logDebug("HandleRewardedAdFailedToLoad event received with message: " + e);
    };
    ad.on.opened = [] {
        chk = true;
        logDebug("HandleRewardedAdOpening event received");
    };
    ad.on.failedToShow = [](const std::string& e) {
        logDebug("HandleRewardedAdFailedToShow event received with message: " + e);
    };
    ad.on.rewarded = [] {
        // The flag is written before the event is raised, so a FreeCoins listener that reads it
        // sees 1. The reward is paid here and not in closed, since a video can be closed without
        // having been earned.
        Prefs::setInt(prefkeys::kWatchYes, 1);
        FreeCoins.raise();
    };
    ad.on.closed = [this] {
        logDebug("HandleRewardedAdClosed event received");
        RequestRewardedVideo();
    };
    ad.on.paid = [](int64_t v, const std::string&) { ReportPaid("Rewarded", v); };
    ad.load();
}

void MediationManager::RequestNativeBanner() {
    if (nativebannerView) nativebannerView->destroy();
    // The medium rectangle takes the banner unit; nativeBanner_Id is kept as configuration.
    nativebannerView = ads::network(ads::Network::First)
                           .create({ads::AdFormat::MediumRectangle, banner_Id, false, {0, 54}, {300, 250}});
    nativebannerView->load();
    nativebannerView->hide();
}

void MediationManager::ShowTopBanner() {
    if (bannerView) bannerView->show();
}

void MediationManager::HideTopBanner() {
    if (bannerView) bannerView->hide();
}

// The two banners take turns: showing the rectangle hides the top banner, and HideNativeBanner()
// brings the top banner back.
void MediationManager::ShowNativeBanner() {
    if (nativebannerView) nativebannerView->show();
    HideTopBanner();
}

void MediationManager::HideNativeBanner() {
    if (nativebannerView) nativebannerView->hide();
    ShowTopBanner();
}

// Shows the interstitial only if it has finished loading. Otherwise it requests a new one for a
// later call and, without waiting for it, turns to the second network if its manager exists.
void MediationManager::ShowAdmobInterstial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    RequestInterstitial();
    if (OrvelAdsManager::Instance) OrvelAdsManager::Instance->ShowOrvelInterstial();
}

// Tries three outcomes in order: the loaded video, the second network's video if it is ready, and
// finally a notice to the player. A replacement for the first network is requested before the
// second is tried, so a later call may find it loaded.
void MediationManager::ShowAdmobRewardedVideo() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    RequestRewardedVideo();
    auto* second = OrvelAdsManager::Instance.get();
    if (second && second->IsReady(OrvelAdsManager::kRewardedPlacement)) {
        // The result arrives through this callback, so the method returns without knowing whether
        // the video was finished.
        second->ShowOrvelRewardedVideoAd([this](OrvelAdsManager::ShowResult r) {
            switch (r) {
                case OrvelAdsManager::ShowResult::Failed:
                    // Failed and skipped videos both clear the flag and raise no event, so no
                    // coins are announced for them.
                    Prefs::setInt(prefkeys::kWatchYes, 0);
                    logError("Video failed to show.");
                    break;
                case OrvelAdsManager::ShowResult::Skipped:
                    logWarning("Video was skipped.");
                    Prefs::setInt(prefkeys::kWatchYes, 0);
                    break;
                case OrvelAdsManager::ShowResult::Finished:
                    logDebug("Video completed.");
                    // Same order as the first network's reward callback: the flag first, then the
                    // event, so listeners need not know which network played the video.
                    Prefs::setInt(prefkeys::kWatchYes, 1);
                    ShowFreeCoins();
                    break;
            }
        });
        return;
    }
    // Neither network has a video: the player is told instead of left waiting.
    NoVideo();
}

void MediationManager::UnlockFreeMode() {
    FreeMode.raise();
}

void MediationManager::ShowFreeCoins() {
    FreeCoins.raise();
}

// Logs one event per paid callback. The value is passed on in micros without conversion, so
// 2500000 is logged as 2500000 and not as 2.5.
void MediationManager::ReportPaid(const std::string& adFormat, int64_t valueMicros) {
    analytics::logEvent("ad_impression", {{"ad_platform", std::string("admob")},
                                          {"ad_format", adFormat},
                                          {"currency", std::string("USD")},
                                          {"value", valueMicros}});
}

void MediationManager::NoVideo() {
    ads::showNotice(kNoVideo);
}

}  // namespace mw

namespace mw {
// Static, so a control can call it without holding a manager. With no live manager the player gets
// the same notice as when neither network has a video.
void MediationManager::AskRewardedVideo() {
    if (Instance)
        Instance->ShowAdmobRewardedVideo();
    else
        NoVideo();
}
namespace ads {
void showInterstitial() {
    if (auto* m = MediationManager::Instance.get()) m->ShowAdmobInterstial();
}

// Turning this on swaps the top banner for the rectangle, and turning it off swaps them back, so
// off does not mean that no banner is visible.
void banner(bool on) {
    if (auto* m = MediationManager::Instance.get()) {
        if (on)
            m->ShowNativeBanner();
        else
            m->HideNativeBanner();
    }
}
}  // namespace ads

}  // namespace mw
