/*
 * Chooses on awake between playing the intro and going straight to the menu, by the shared
 * firstLaunch flag. awake only reads the flag.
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

void show(const Ref<GameObject>& g, bool on) {
    if (g) g->setActive(on);
}
}  // namespace

void PlayVideo::awake() {
    if (firstLaunch) {
        startCoroutine(playIntro());
        return;
    }
    // Sets the menu state outright, whatever the scene was saved with, then switches this object
    // off.
    show(MainCam, true);
    show(Video, false);
    show(mainCanvas, true);
    gameObject().setActive(false);
}

Routine PlayVideo::playIntro() {
    show(Video, true);
    show(mainCanvas, false);
    show(Exitscreen, false);
    show(MainCam, false);
    // A fixed 6 s, not tied to the video's real length.
    co_await wait(6.0f);
    show(mainCanvas, true);
    show(MainCam, true);
    show(Video, false);
}

}  // namespace mw
