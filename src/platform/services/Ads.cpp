/*
 * Keeps one advert network per slot and hands it out by reference. A slot left empty gets a house
 * network, built from ads.json on the first network() call, so install() can come first to put
 * another in its place.
 */
#include "platform/services/Ads.h"

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/AdsHouse.h"

namespace mw::ads {
namespace {

std::unique_ptr<AdNetwork> gNetworks[2];

void makeHouseNetworks() {
    std::string error;
    AdsSettings s = AdsSettings::read(Application::persistentDataPath() / "ads.json", error);
    if (!error.empty()) logWarning("ads.json: " + error + "; house adverts use their defaults");
    auto pacing = std::make_shared<AdPacing>();
    pacing->cap = s.cap;
    // The first run of an install is the one that finds no mark of an earlier one.
    pacing->firstInstall = !Prefs::hasKey(kInstallSeenKey);
    // Set only after the check above, so a later rebuild, even in the same run, no longer counts
    // as the first install.
    if (pacing->firstInstall) Prefs::setInt(kInstallSeenKey, 1);
    // Only empty slots are filled: asking for the second network leaves an installed first one
    // alone. Networks made in the same call share one pacing object.
    if (!gNetworks[0]) gNetworks[0] = std::make_unique<HouseAdNetwork>("first", s.first, s.countdown, pacing);
    if (!gNetworks[1])
        gNetworks[1] = std::make_unique<HouseAdNetwork>("second", s.second, s.countdown, pacing);
}

}  // namespace

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MediumRectangle:
            return "medium rectangle";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app open";
    }
    return "?";
}

const char* appStateName(AppState s) {
    return s == AppState::Background ? "Background" : "Foreground";
}

AdNetwork& network(Network n) {
    int i = n == Network::First ? 0 : 1;
    if (!gNetworks[i]) makeHouseNetworks();
    return *gNetworks[i];
}

// Destroys the slot's previous network, so references from network() must not be kept across this
// call or resetNetworks(). Passing null empties the slot, and the next network() call refills it.
void install(Network n, std::unique_ptr<AdNetwork> net) {
    gNetworks[n == Network::First ? 0 : 1] = std::move(net);
}

void resetNetworks() {
    gNetworks[0].reset();
    gNetworks[1].reset();
}

Event<int>& appStateChanged() {
    // Built on first call, so subscribers in other files' static initialisers can use it whatever
    // the initialisation order.
    static Event<int> e;
    return e;
}

}  // namespace mw::ads
