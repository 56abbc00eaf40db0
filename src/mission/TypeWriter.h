#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Graphic.h"

namespace mw {

// The typing sequence both typewriters share: one character per frame plus `letterPaused`
// seconds, a tick after each character.
Routine TypeText(Component& owner, std::string message, Ref<Text> textComp, float letterPaused,
                 Asset<AudioClip> tick);

}  // namespace mw
