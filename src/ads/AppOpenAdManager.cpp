/*
 * Keeps one app-open advert ready while the next is on its way. LoadAd requests into loading_, and
 * its loaded callback moves that advert into ad and stamps loadTime. ShowAdIfAvailable shows ad
 * only while it is fresh and none is on screen. Closing it, or failing to show it, gives it up and
 * starts the next load, whereas a failed load is not retried until LoadAd is called again.
 */
#include "ads/AppOpenAdManager.h"

#include "ads/AdsBuildSettings.h"
#include "ads/MediationManager.h"
#include "platform/core/Log.h"

namespace mw {
namespace {
std::unique_ptr<AppOpenAdManager>& slot() {
    static std::unique_ptr<AppOpenAdManager> s;
    return s;
}
std::string withReason(const char* pattern, const std::string& reason) {
    std::string s = pattern;
    // Only the first {0} is replaced, and 3 is its length; a pattern without it comes back
    // unchanged.
    if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, reason);
    return s;
}
}  // namespace

AppOpenAdManager& AppOpenAdManager::instance() {
    if (!slot()) slot() = std::make_unique<AppOpenAdManager>();
    return *slot();
}

void AppOpenAdManager::reset() {
    slot().reset();
}

AppOpenAdManager::AppOpenAdManager() : AD_UNIT_ID(adsbuild::kAppOpenId) {}

AppOpenAdManager::~AppOpenAdManager() {
    if (ad) ad->destroy();
    if (loading_) loading_->destroy();
}

void AppOpenAdManager::LoadAd() {
    if (loading_) loading_->destroy();
    loading_ = ads::network(ads::Network::First).create({ads::AdFormat::AppOpen, AD_UNIT_ID});
    loading_->on.failedToLoad = [this](const std::string& e) {
        logDebug(withReason("Failed to load the ad. (reason: {0})", e));
        // Released after the callback has returned.
        if (loading_) loading_->on = {};
    };
    loading_->on.loaded = [this] {
        if (ad) ad->destroy();
        ad = std::move(loading_);
        ad->on.loaded = nullptr;
        ad->on.failedToLoad = nullptr;
        loadTime = now();
    };
    loading_->load();
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!ad) return false;
    // Fractional hours, so nothing is rounded: an advert loaded at 10:00 is available at 13:59 but
    // no longer at 14:00 exactly.
    double hours = std::chrono::duration<double, std::ratio<3600>>(now() - loadTime).count();
    return hours < 4.0;
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) return;
    ad->on.closed = [this] {
        logDebug("Closed app open ad");
        isShowingAd = false;
        // The move also leaves ad null, so IsAdAvailable answers false until the new load has
        // finished.
        auto old = std::move(ad);  // released once this call is done with it
        LoadAd();
    };
    ad->on.failedToShow = [this](const std::string& e) {
        logDebug(withReason("Failed to present the ad (reason: {0})", e));
        auto old = std::move(ad);
        LoadAd();
    };
    ad->on.opened = [this] {
        logDebug("Displayed app open ad");
        isShowingAd = true;
    };
    ad->on.impression = [] { logDebug("Recorded ad impression"); };
    ad->on.paid = [](int64_t v, const std::string&) { MediationManager::ReportPaid("OpenApp", v); };
    ad->show();
}

}  // namespace mw
