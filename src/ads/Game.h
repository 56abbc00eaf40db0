#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

// One game of the cross-promotion feed.
struct Game {
    MW_RECORD(Game)
    std::string GameId;
    std::string GameLink;
    std::string Interstitial;
    std::string Banner;
    std::string Native;
};

}  // namespace mw

namespace mw {
// Feed records in and out of JSON: missing members read as "", members that are not text
// make the record unreadable.
void from_json(const Json& j, Game& g);
void to_json(Json& j, const Game& g);
}  // namespace mw
