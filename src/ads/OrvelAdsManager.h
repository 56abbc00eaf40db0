#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/services/Ads.h"

namespace mw {

// The second advert network: placements "video" (interstitial) and "rewardedVideo", shown by
// the advert manager when the first network has nothing loaded. One per run; it survives
// scene loads.
class OrvelAdsManager : public Component {
    MW_COMPONENT(OrvelAdsManager)
  public:
    static inline Ref<OrvelAdsManager> Instance;
    static inline const char* kVideoPlacement = "video";
    static inline const char* kRewardedPlacement = "rewardedVideo";

    std::string androidGameID;

    enum class ShowResult { Failed, Skipped, Finished };

    OrvelAdsManager();
    void awake() override;
    void start() override;
    void onDestroy() override;

    bool IsReady(const std::string& placement) const;
    void ShowOrvelInterstial();
    void ShowOrvelRewardedVideoAd() { ShowOrvelRewardedVideoAd({}); }
    // Shows "rewardedVideo" if ready; `result` hears how it ended.
    void ShowOrvelRewardedVideoAd(std::function<void(ShowResult)> result);

  private:
    void prepare(const std::string& placement);
    bool destroyed_ = false;
    std::map<std::string, std::unique_ptr<ads::Advert>> placements_;
};

}  // namespace mw
