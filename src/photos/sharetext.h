#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

class ShareNotice;

// The text share: a recommendation of the game with its store link.
class sharetext : public Component {
    MW_COMPONENT(sharetext)
  public:
    sharetext();

    std::string subject;
    std::string body;
    Ref<ShareNotice> Notice;  // the desktop tells the player where the text went

    void shareText();

    // The store's web page of this game.
    static std::string storeLink();
    static constexpr const char* kRecommendation = "PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK ";
};

}  // namespace mw
