/*
 * Types a message into a text as a coroutine, adding to whatever the text already holds.
 */
#include "mission/TypeWriter.h"

#include "platform/audio/AudioSource.h"

namespace mw {

// The message is taken by value so its characters outlive the caller's string across the waits.
Routine TypeText(Component& owner, std::string message, Ref<Text> textComp, float letterPaused,
                 Asset<AudioClip> tick) {
    for (char c : message) {
        if (textComp) textComp->text.push_back(c);
        co_await nextFrame();
        co_await wait(letterPaused);
        if (tick)
            if (auto* source = owner.getComponent<AudioSource>()) source->playOneShot(tick, 0.9f);
    }
}

}  // namespace mw
