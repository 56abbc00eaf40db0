/*
 * Decides on awake, from the static firstLaunch, between a six-second intro and going straight to
 * the menu. This class only reads the flag, apart from the reset hook that sets it to true again.
 */
#include "cutscenes/PlayVideo.h"

#include "platform/core/ClassState.h"

namespace mw {

void PlayVideo::describe(Describe<PlayVideo>& d) {
    d.field("Video", &PlayVideo::Video)
        .field("mainCanvas", &PlayVideo::mainCanvas)
        .field("Exitscreen", &PlayVideo::Exitscreen)
        .field("MainCam", &PlayVideo::MainCam);
}
MW_REGISTER(PlayVideo)

namespace {
// The intro plays again in a fresh run.
[[maybe_unused]] const bool resetFirstLaunch = classstate::onReset([] { PlayVideo::firstLaunch = true; });

}  // namespace

void PlayVideo::awake() {
    if (firstLaunch) {
        startCoroutine(playIntro());
        return;
    }
    setActive(MainCam, true);
    setActive(Video, false);
    setActive(mainCanvas, true);
    // Only the path without the intro switches this object off; playIntro's coroutine still
    // belongs to it.
    gameObject().setActive(false);
}

Routine PlayVideo::playIntro() {
    setActive(Video, true);
    setActive(mainCanvas, false);
    setActive(Exitscreen, false);
    setActive(MainCam, false);
    co_await wait(6.0f);
    setActive(mainCanvas, true);
    setActive(MainCam, true);
    setActive(Video, false);
}

}  // namespace mw
