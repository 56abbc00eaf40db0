#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/services/Ads.h"

namespace mw {

// The advert manager of the first network: a top banner, a medium rectangle, interstitials
// and rewarded videos, with the second network (OrvelAdsManager) behind the last two. One
// per run; it survives scene loads. FreeCoins is raised when a rewarded video pays (after
// "WatchYes" = 1), FreeMode by UnlockFreeMode.
class MediationManager : public Component {
    MW_COMPONENT(MediationManager)
  public:
    static inline Event<> FreeCoins;
    static inline Event<> FreeMode;
    static inline Ref<MediationManager> Instance;
    // Set when an advert takes the screen; the app-state watcher then skips two changes.
    static inline bool chk = false;

    std::string banner_Id;
    std::string nativeBanner_Id;
    std::string interstitial_Id;
    std::string rewardedVideo_Id;
    std::string app_Id;

    std::unique_ptr<ads::Advert> bannerView;
    std::unique_ptr<ads::Advert> nativebannerView;
    std::unique_ptr<ads::Advert> interstitial;
    std::unique_ptr<ads::Advert> rewardedAd;

    MediationManager();
    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowTopBanner();
    void HideTopBanner();
    void ShowNativeBanner();
    void HideNativeBanner();
    void ShowAdmobInterstial();
    void ShowAdmobRewardedVideo();
    void UnlockFreeMode();
    void ShowFreeCoins();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void RequestNativeBanner();

    // The revenue report of a paid advert ("ad_impression"); format is the report's own name.
    static void ReportPaid(const std::string& adFormat, int64_t valueMicros);
    // What a free-coin control says when no video can be shown.
    static inline const char* kNoVideo = "No video available right now";
    static void NoVideo();
    // For the free-coin controls: a rewarded video from the live manager, or the notice.
    static void AskRewardedVideo();

  private:
    bool destroyed_ = false;
    // Earlier rewarded videos are kept, not destroyed, when a new one is requested.
    std::vector<std::unique_ptr<ads::Advert>> earlierRewarded_;
};

namespace ads {
// The live advert manager's interstitial and native banner; nothing when there is no manager.
void showInterstitial();
void banner(bool on);
}  // namespace ads

}  // namespace mw
