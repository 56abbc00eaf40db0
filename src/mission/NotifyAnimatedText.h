#pragma once

#include <string>

#include "mission/TypeWriter.h"
#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Types the notification panel's message each time the panel's typewriter is enabled.
class NotifyAnimatedText : public Component {
    MW_COMPONENT(NotifyAnimatedText)
  public:
    Ref<QuestManager> Qm;
    float letterPaused = 0.01f;
    std::string message;
    Ref<Text> textComp;
    Asset<AudioClip> TickSound;

    void onEnable() override;
};

}  // namespace mw
