#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

// The play scene's skip gate: skipping needs no advert here.
class watchvideo : public Component {
    MW_COMPONENT(watchvideo)
  public:
    void watchVideo();
    void ShowAd(std::string zone);
    void ifVideoWatched();
    void ifVideoNotWatched();
};

}  // namespace mw
