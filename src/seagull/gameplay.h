#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// The selected model index of the play scene's per-model lists, and the play control of the
// older vehicle selection screen.
class gameplay : public Component {
    MW_COMPONENT(gameplay)
  public:
    static inline int count = 0;

    Asset<AudioClip> sound_touch;

    void playlevel();

  private:
    Routine loadLevel();
};

}  // namespace mw
