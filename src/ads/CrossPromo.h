#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/Game.h"
#include "platform/core/Object.h"

namespace mw {

// The feed of the publisher's other games, downloaded once a network is there and kept for
// the run. One per run; it survives scene loads.
class CrossPromo : public Component {
    MW_COMPONENT(CrossPromo)
  public:
    static inline Ref<CrossPromo> ins;
    static constexpr size_t kMaxFeedBytes = 256 * 1024;

    std::string url;
    // The feed that ships in content, read when the build has no feed address: our own
    // games, so the spots show offline too. Its picture addresses are content paths.
    std::string localFeed = "promo/feed.json";
    // Seconds a download of the feed or a picture may take.
    double timeoutSeconds = 10;
    std::vector<Game> loadedGames;
    bool isloaded = false;
    bool fromContent = false;  // the games came from `localFeed`

    CrossPromo();
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // A random game of the feed other than this game; none when there is no such game.
    std::optional<Game> LoadGame() const;
    void ProcessJson(const std::string& jsonString);
    void OnSceneLoaded();
    bool downloading() const { return downloading_; }

  private:
    Routine Download();
    void readLocalFeed();
    bool destroyed_ = false;
    bool downloading_ = false;
};

}  // namespace mw
