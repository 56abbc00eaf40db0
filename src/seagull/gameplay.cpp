/*
 * Plays the touch sound, then waits half a second in a coroutine before loading the scene, so the
 * sound is not cut off at once; time scale returns to 1.
 */
#include "seagull/gameplay.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace mw {

void gameplay::describe(Describe<gameplay>& d) {
    d.field("sound_touch", &gameplay::sound_touch).op("playlevel", &gameplay::playlevel);
}
MW_REGISTER(gameplay)

void gameplay::playlevel() {
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(sound_touch, 0.7f);
    startCoroutine(loadLevel());
}

Routine gameplay::loadLevel() {
    co_await wait(0.5f);
    world().loadScene("CrazyLevelScene");
    world().setTimeScale(1);
}

}  // namespace mw
