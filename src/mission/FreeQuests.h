#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

class Image;

// A side notice in free mode.
class FreeQuests : public Component {
    MW_COMPONENT(FreeQuests)
  public:
    std::vector<int> FreeQuestVar = std::vector<int>(4, 0);
    Ref<GameObject> mate;
    Ref<GameObject> Child1;
    Ref<GameObject> Player;
    Ref<Image> sideNotifier;

    void StartFreeQuest(int quest);
};

}  // namespace mw
