#pragma once

#include <string>

#include "mission/TypeWriter.h"
#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Types the level statement into the start box, once per scene.
class AnimatedText : public Component {
    MW_COMPONENT(AnimatedText)
  public:
    Ref<QuestManager> Qm;
    float letterPaused = 0.01f;
    std::string message;
    Ref<Text> textComp;
    Asset<AudioClip> TickSound;

    void start() override;
};

}  // namespace mw
