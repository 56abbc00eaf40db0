/*
 * Carries a feed record between JSON and its text fields, using the same key names in both
 * directions.
 */
#include "ads/Game.h"

namespace mw {

void Game::describe(Describe<Game>& d) {
    d.field("GameId", &Game::GameId)
        .field("GameLink", &Game::GameLink)
        .field("Interstitial", &Game::Interstitial)
        .field("Banner", &Game::Banner)
        .field("Native", &Game::Native);
}

}  // namespace mw

namespace mw {

void from_json(const Json& j, Game& g) {
    auto text = [&](const char* key, std::string& out) {
        // Clearing first keeps a reused Game from holding on to an old value when the key is
        // absent. For a number or null, get throws, and JsonHelper::FromJson then rejects the
        // whole array.
        out.clear();
        if (j.contains(key)) out = j.at(key).get<std::string>();
    };
    text("GameId", g.GameId);
    text("GameLink", g.GameLink);
    text("Interstitial", g.Interstitial);
    text("Banner", g.Banner);
    text("Native", g.Native);
}

void to_json(Json& j, const Game& g) {
    j = Json{{"GameId", g.GameId},
             {"GameLink", g.GameLink},
             {"Interstitial", g.Interstitial},
             {"Banner", g.Banner},
             {"Native", g.Native}};
}

}  // namespace mw
