#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

// A horizontal list that snaps its scrollbar to the nearest child once the pointer lets go
// and grows the centred child.
class SwipeMenu : public Component {
    MW_COMPONENT(SwipeMenu)
  public:
    Ref<GameObject> scrollbar;  // carries the list's horizontal scrollbar
    float scroll_pos = 0;
    std::vector<float> pos;
    float distance = 0;
    Asset<AudioClip> SwapSound;  // played on this object's audio source
    int PreVal = 0;

    void update() override;
    void PlaySound(int val);
    void Move();
};

}  // namespace mw
