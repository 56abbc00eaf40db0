#pragma once

// The desktop's advert network: house adverts drawn by the game itself. Full-screen adverts
// are an overlay with a picture of one of the game's modes, a countdown (rewarded and
// interstitial) and a close control; banners are a small strip. Load results, latency and
// failures follow the network's settings (AdsSettings.h); each advert shown reports a fixed
// small paid value.

#include <memory>
#include <random>
#include <string>

#include "platform/services/Ads.h"
#include "platform/services/AdsSettings.h"

namespace mw::ads {

// What both house networks share about full-screen adverts, as a real network keeps it on its
// side: when the last one went up and whether this is a first install's first run. Times are
// the app's run time (unscaled), so a headless run paces like a played one.
struct AdPacing {
    FrequencyCap cap;
    bool firstInstall = false;
    double lastFullScreen = -1.0;  // none yet

    bool allowsInterstitial(double now) const;
    // "" when it may show, else why not (for the log).
    std::string interstitialRefusal(double now) const;
};

class HouseAdNetwork : public AdNetwork {
  public:
    HouseAdNetwork(std::string name, NetworkSettings settings, double countdownSeconds,
                   std::shared_ptr<AdPacing> pacing = std::make_shared<AdPacing>(AdPacing{{0, 0}}));
    std::string name() const override { return name_; }
    void initialise(const std::string& appId, bool testMode, std::function<void()> done) override;
    std::unique_ptr<Advert> create(const AdPlacement& placement) override;

    const NetworkSettings& settings() const { return settings_; }
    double countdown() const { return countdown_; }
    AdPacing& pacing() { return *pacing_; }
    // Whether the next load fills.
    bool rollFill();

  private:
    std::string name_;
    NetworkSettings settings_;
    double countdown_;
    std::shared_ptr<AdPacing> pacing_;
    std::mt19937 rng_{20240611u};  // its own generator: adverts must not shift the game's draws
};

// A short line at the bottom of the screen for a few seconds, over everything else.
void showNotice(const std::string& text, float seconds = 2.5f);

// Names of the house adverts' screen objects (scripts and tests click by path).
inline constexpr const char* kHouseAdvertObject = "HouseAdvert";
inline constexpr const char* kHouseBannerObject = "HouseBanner";
inline constexpr const char* kHouseMediumRectObject = "HouseMediumRect";
inline constexpr const char* kNoticeObject = "AdNotice";

}  // namespace mw::ads
