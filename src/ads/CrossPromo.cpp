/*
 * Obtains the list of other games once and hands out random picks from it. With no feed address
 * the shipped file is read in awake(); otherwise a scene load starts the download, and both paths
 * end in ProcessJson(). CrossPromotionAd reads the shared instance through isloaded, fromContent
 * and LoadGame().
 */
#include "ads/CrossPromo.h"

#include "ads/AdsBuildSettings.h"
#include "ads/JsonHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/net/Http.h"
#include "platform/scene/Assets.h"

namespace mw {

void CrossPromo::describe(Describe<CrossPromo>& d) {
    d.field("url", &CrossPromo::url)
        .field("localFeed", &CrossPromo::localFeed)
        .field("timeoutSeconds", &CrossPromo::timeoutSeconds)
        .state("isloaded", &CrossPromo::isloaded)
        .state("fromContent", &CrossPromo::fromContent);
}
MW_REGISTER(CrossPromo)

CrossPromo::CrossPromo() : url(adsbuild::kFeedUrl) {}

void CrossPromo::awake() {
    // The first instance wins. A later one marks itself destroyed so that onEnable() does not
    // subscribe it, and leaves ins untouched.
    if (ins && ins.get() != this) {
        destroyed_ = true;
        world().destroy(gameObject());
        return;
    }
    ins = Ref<CrossPromo>(this);
    world().dontDestroyOnLoad(gameObject());
    if (url.empty()) readLocalFeed();
}

void CrossPromo::readLocalFeed() {
    if (localFeed.empty()) return;
    std::string error, text;
    const std::filesystem::path file = assets::resolve(currentContentDir(), localFeed, error);
    if (file.empty() || !assets::readFile(file, text, error, kMaxFeedBytes)) {
        logWarning("CrossPromo: the shipped feed " + localFeed + " does not read: " + error);
        return;
    }
    ProcessJson(text);
    // ProcessJson() sets isloaded only when the text parses, so an unreadable file leaves this
    // false. CrossPromotionAd uses the flag to choose between content paths and web addresses.
    fromContent = isloaded;
}

void CrossPromo::onEnable() {
    if (destroyed_) return;
    world().sceneLoaded.subscribe(this, &CrossPromo::OnSceneLoaded);
}

void CrossPromo::onDisable() {
    world().sceneLoaded.unsubscribe(this, &CrossPromo::OnSceneLoaded);
}

void CrossPromo::OnSceneLoaded() {
    if (url.empty()) return;  // the shipped feed was read at creation
    if (!net::reachable()) {
        logDebug("No Internet Connection");
        return;
    }
    // A failed download leaves loadedGames empty, so the next scene load tries again; downloading_
    // keeps two from running at once.
    if (loadedGames.empty() && !downloading_) startCoroutine(Download());
}

Routine CrossPromo::Download() {
    downloading_ = true;
    auto request = net::get(url, {timeoutSeconds, kMaxFeedBytes});
    const net::HttpResult& r = co_await *request;
    downloading_ = false;
    if (!r.ok() || r.body.empty())
        logDebug(": Error: " + (r.ok() ? std::string("no text arrived") : r.error));
    else
        ProcessJson(r.body);
}

// Parses into a separate list first, so unreadable text leaves the earlier games and flags as they
// were. An empty "Items" array still counts as loaded.
void CrossPromo::ProcessJson(const std::string& jsonString) {
    std::string error;
    auto games = JsonHelper::FromJson<Game>(jsonString, error);
    if (!games) {
        logWarning("CrossPromo: the feed does not read: " + error);
        return;
    }
    loadedGames = std::move(*games);
    isloaded = true;
}

std::optional<Game> CrossPromo::LoadGame() const {
    // Drawn among the other games only: a feed of none, or of this game alone, gives none
    // instead of drawing for ever.
    const std::string own = adsbuild::ownStoreLink();
    // The pointers stay valid because loadedGames does not change here; the chosen game is
    // returned as a copy.
    std::vector<const Game*> others;
    for (const Game& g : loadedGames)
        if (g.GameLink != own) others.push_back(&g);
    if (others.empty()) return std::nullopt;
    return *others[static_cast<size_t>(Random::range(0, static_cast<int>(others.size())))];
}

}  // namespace mw
