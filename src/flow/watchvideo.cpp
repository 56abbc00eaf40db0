/*
 * Both entry points, watchVideo and ShowAd, go straight to ifVideoWatched, which skips the level
 * through an op called by name on the QuestManager of the same object. The refused outcome,
 * ifVideoNotWatched, loads a scene instead.
 */
#include "flow/watchvideo.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {

void watchvideo::describe(Describe<watchvideo>& d) {
    d.op("watchVideo", &watchvideo::watchVideo)
        .op("ShowAd", &watchvideo::ShowAd)
        .op("ifVideoWatched", &watchvideo::ifVideoWatched)
        .op("ifVideoNotWatched", &watchvideo::ifVideoNotWatched);
}
MW_REGISTER(watchvideo)

void watchvideo::watchVideo() {
    ifVideoWatched();
}

void watchvideo::ShowAd(std::string) {
    ifVideoWatched();
}

void watchvideo::ifVideoWatched() {
    // The mission manager sits on the same object.
    Component* quests = gameObject().getComponent("QuestManager");
    // A missing component and a callOp that returns false end in the same log line.
    if (!quests || !quests->callOp("SkipLevel")) logError("watchvideo: no QuestManager to skip the level");
}

void watchvideo::ifVideoNotWatched() {
    world().loadScene("CrazyLevelScene");
}

}  // namespace mw
