#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/Ads.h"

namespace mw {

// App-open adverts: one is kept loaded and shown when the app comes back to the foreground,
// for up to four hours after it loaded. A plain object, made on first use.
class AppOpenAdManager {
  public:
    using Clock = std::chrono::system_clock;
    static AppOpenAdManager& instance();
    // Tests: forgets the manager (its advert is destroyed).
    static void reset();
    // The clock of loadTime and the age test; the system clock unless a test sets one.
    static inline std::function<Clock::time_point()> now = [] { return Clock::now(); };

    std::string AD_UNIT_ID;
    std::unique_ptr<ads::Advert> ad;
    bool isShowingAd = false;
    Clock::time_point loadTime{};

    AppOpenAdManager();
    ~AppOpenAdManager();
    void LoadAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();

  private:
    std::unique_ptr<ads::Advert> loading_;
};

}  // namespace mw
