#pragma once

#include <string>

// Identifiers of outside services, fixed when the game is built. Each can be replaced at
// configure time, e.g. -DMW_CROSS_PROMO_FEED_URL='"https://example.org/feed.json"'.
// A build without a feed address shows no cross-promotion spots.

#ifndef MW_ADS_APP_ID
#define MW_ADS_APP_ID "house-app-marlowind"
#endif
#ifndef MW_ADS_BANNER_ID
#define MW_ADS_BANNER_ID "house-banner"
#endif
#ifndef MW_ADS_NATIVE_BANNER_ID
#define MW_ADS_NATIVE_BANNER_ID "house-native-banner"
#endif
#ifndef MW_ADS_INTERSTITIAL_ID
#define MW_ADS_INTERSTITIAL_ID "house-interstitial"
#endif
#ifndef MW_ADS_REWARDED_ID
#define MW_ADS_REWARDED_ID "house-rewarded"
#endif
#ifndef MW_ADS_APP_OPEN_ID
#define MW_ADS_APP_OPEN_ID "house-app-open"
#endif
#ifndef MW_ADS_SECOND_GAME_ID
#define MW_ADS_SECOND_GAME_ID "house-second-game"
#endif
#ifndef MW_STORE_PACKAGE_ID
#define MW_STORE_PACKAGE_ID "com.marlowind.seagull"
#endif
#ifndef MW_CROSS_PROMO_FEED_URL
#define MW_CROSS_PROMO_FEED_URL ""
#endif

namespace mw::adsbuild {

inline constexpr const char* kAppId = MW_ADS_APP_ID;
inline constexpr const char* kBannerId = MW_ADS_BANNER_ID;
inline constexpr const char* kNativeBannerId = MW_ADS_NATIVE_BANNER_ID;
inline constexpr const char* kInterstitialId = MW_ADS_INTERSTITIAL_ID;
inline constexpr const char* kRewardedVideoId = MW_ADS_REWARDED_ID;
inline constexpr const char* kAppOpenId = MW_ADS_APP_OPEN_ID;
inline constexpr const char* kSecondGameId = MW_ADS_SECOND_GAME_ID;
inline constexpr const char* kStorePackageId = MW_STORE_PACKAGE_ID;
inline constexpr const char* kFeedUrl = MW_CROSS_PROMO_FEED_URL;

// This game's own store page, in the form of its share link.
inline std::string ownStoreLink() {
    return std::string("https://play.google.com/store/apps/details?id=") + kStorePackageId;
}

}  // namespace mw::adsbuild
