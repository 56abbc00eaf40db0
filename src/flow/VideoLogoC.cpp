/*
 * Loads "MainMenu" after startGameAfterSec seconds, waiting in a coroutine so that start() returns
 * at once.
 */
#include "flow/VideoLogoC.h"

#include "platform/core/World.h"

namespace mw {

void VideoLogoC::describe(Describe<VideoLogoC>& d) {
    d.field("startGameAfterSec", &VideoLogoC::startGameAfterSec);
}
MW_REGISTER(VideoLogoC)

void VideoLogoC::start() {
    startCoroutine(startGame());
}

Routine VideoLogoC::startGame() {
    co_await wait(startGameAfterSec);
    world().loadScene("MainMenu");
}

}  // namespace mw
