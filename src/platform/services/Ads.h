#pragma once

// Advert networks behind one interface. An advert is made for a unit identifier and a format,
// then loaded, shown, hidden and destroyed; it reports back through its callbacks, always on
// the main thread. Two networks are known: the first (banners, interstitials, rewarded and
// app-open adverts) and the second (the fallback for interstitials and rewarded videos). On
// the desktop both are house adverts (AdsHouse.h) unless a test installs its own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace mw::ads {

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };
const char* formatName(AdFormat f);

struct AdPlacement {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    // Banners: at the top centre of the screen, or at an offset from the top left, in
    // density-independent pixels.
    bool atTop = true;
    Vec2 offsetDp{0.0f};
    Vec2 sizeDp{320.0f, 50.0f};
};

struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opened;  // full screen shown, or a banner tapped
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToShow;
    std::function<void()> impression;
    std::function<void(int64_t valueMicros, const std::string& currency)> paid;
    std::function<void()> rewarded;  // the viewer earned the reward
};

class Advert {
  public:
    virtual ~Advert() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    AdCallbacks on;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual std::string name() const = 0;
    // `done` runs when the network is ready (house adverts: at once).
    virtual void initialise(const std::string& appId, bool testMode, std::function<void()> done) = 0;
    virtual std::unique_ptr<Advert> create(const AdPlacement& placement) = 0;
};

enum class Network { First, Second };

// The preference the house adverts leave on an install's first run: later runs are no first
// install, and their first minutes may show interstitials.
inline constexpr const char* kInstallSeenKey = "ads.installSeen";

// The network in that slot; house adverts read from <data>/ads.json unless one was installed.
AdNetwork& network(Network n);
void install(Network n, std::unique_ptr<AdNetwork> net);
// Drops installed networks; the next use reads the settings again.
void resetNetworks();

// The app going to the background and coming back as advert code sees it: full-screen
// adverts send the pair a phone sends when they take the screen. Raised with an AppState.
enum class AppState { Background = 0, Foreground = 1 };
const char* appStateName(AppState s);
Event<int>& appStateChanged();

// Calls one callback of an advert's set on a copy, so the advert may be destroyed by it.
template <class F, class... A>
void fire(const F& fn, A&&... a) {
    if (!fn) return;
    F copy = fn;
    copy(std::forward<A>(a)...);
}

}  // namespace mw::ads
