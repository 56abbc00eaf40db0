#include "seagull/SwipeManager.h"

namespace mw {

void SwipeManager::describe(Describe<SwipeManager>& d) {
    d.state("firstPressPos", &SwipeManager::firstPressPos)
        .state("secondPressPos", &SwipeManager::secondPressPos)
        .state("currentSwipe", &SwipeManager::currentSwipe)
        .field("player", &SwipeManager::player)
        .field("mobileControls", &SwipeManager::mobileControls)
        .field("allowSwipe", &SwipeManager::allowSwipe)
        .op("playAnimation", &SwipeManager::playAnimation);
}
MW_REGISTER(SwipeManager)

void SwipeManager::update() {}
void SwipeManager::playAnimation(int) {}
SwipeManager::Direction SwipeManager::classify(Vec2) {
    return Direction::None;
}

}  // namespace mw
