/*
 * Keeps the second network's two placements loaded and shows one on request. start initialises the
 * network and prepare fills placements_; a show method acts only when IsReady holds, attaches its
 * handlers and shows the advert. Closing or a failed show sends the placement through prepare
 * again. Opening an advert sets MediationManager::chk, the flag both networks share.
 */
#include "ads/OrvelAdsManager.h"

#include "ads/AdsBuildSettings.h"
#include "ads/MediationManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {

void OrvelAdsManager::describe(Describe<OrvelAdsManager>& d) {
    d.field("androidGameID", &OrvelAdsManager::androidGameID)
        .op("ShowOrvelInterstial", &OrvelAdsManager::ShowOrvelInterstial)
        .op("ShowOrvelRewardedVideoAd",
            static_cast<void (OrvelAdsManager::*)()>(&OrvelAdsManager::ShowOrvelRewardedVideoAd));
}
MW_REGISTER(OrvelAdsManager)

OrvelAdsManager::OrvelAdsManager() : androidGameID(adsbuild::kSecondGameId) {}

void OrvelAdsManager::awake() {
    if (Instance && Instance.get() != this) {
        // Keeps the duplicate's start from initialising the network a second time.
        destroyed_ = true;
        world().destroy(gameObject());
        return;
    }
    Instance = Ref<OrvelAdsManager>(this);
    world().dontDestroyOnLoad(gameObject());
}

void OrvelAdsManager::start() {
    if (destroyed_) return;
    ads::network(ads::Network::Second).initialise(androidGameID, false, [] {});
    // The network keeps its placements loaded: each is loaded again after it was shown.
    prepare(kVideoPlacement);
    prepare(kRewardedPlacement);
}

// Needs no destroyed_ test: a duplicate never prepared anything, so its map is empty.
void OrvelAdsManager::onDestroy() {
    for (auto& [name, ad] : placements_)
        if (ad) ad->destroy();
}

// Puts a fresh advert into the placement's slot, destroying an earlier one first. The name decides
// the format: "video" gives an interstitial, any other name a rewarded advert.
void OrvelAdsManager::prepare(const std::string& placement) {
    auto format = placement == kVideoPlacement ? ads::AdFormat::Interstitial : ads::AdFormat::Rewarded;
    auto& slot = placements_[placement];
    if (slot) slot->destroy();
    slot = ads::network(ads::Network::Second).create({format, placement});
    // The name is captured by copy, since the handler can run long after the argument is gone.
    slot->on.failedToLoad = [placement](const std::string& e) {
        logDebug("Second network: placement " + placement + " failed to load: " + e);
    };
    slot->load();
}

bool OrvelAdsManager::IsReady(const std::string& placement) const {
    // find leaves the map as it is, so a placement that was never prepared simply reads as not
    // ready.
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second && it->second->isLoaded();
}

void OrvelAdsManager::ShowOrvelInterstial() {
    if (!IsReady(kVideoPlacement)) return;
    ads::Advert& ad = *placements_[kVideoPlacement];
    // Its full-screen advert takes the app away as the first network's do: the return from
    // it must not bring an app-open advert.
    ad.on.opened = [] { MediationManager::chk = true; };
    ad.on.closed = [this] { prepare(kVideoPlacement); };
    ad.on.failedToShow = [this](const std::string&) { prepare(kVideoPlacement); };
    ad.show();
}

// When the placement is not ready this returns without calling result, so a caller that needs an
// answer checks IsReady first.
void OrvelAdsManager::ShowOrvelRewardedVideoAd(std::function<void(ShowResult)> result) {
    if (!IsReady(kRewardedPlacement)) return;
    ads::Advert& ad = *placements_[kRewardedPlacement];
    // Shared by two handlers that run after this method has returned. A reward before the close
    // turns it true and gives Finished; a close without a reward finds it false and gives Skipped.
    auto finished = std::make_shared<bool>(false);
    ad.on.opened = [] { MediationManager::chk = true; };
    ad.on.rewarded = [finished] { *finished = true; };
    ad.on.closed = [this, finished, result] {
        prepare(kRewardedPlacement);
        if (result) result(*finished ? ShowResult::Finished : ShowResult::Skipped);
    };
    ad.on.failedToShow = [this, result](const std::string&) {
        prepare(kRewardedPlacement);
        if (result) result(ShowResult::Failed);
    };
    ad.show();
}

}  // namespace mw
