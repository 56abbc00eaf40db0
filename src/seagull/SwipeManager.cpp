/*
 * Waits, while allowSwipe is set, for a swipe by touch or by mouse, as mobileControls chooses.
 * Either path stores the end points, scales their difference to unit length and has classify()
 * name the direction. A direction opens the gate through recognise(), which sets the time scale to
 * 1 and clears allowSwipe; something else must set it again for another swipe.
 */
#include "seagull/SwipeManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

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

SwipeManager::Direction SwipeManager::classify(Vec2 v) {
    // For a unit vector, (0.3, 0.95) is narrow in x and gives Up, while (0.6, 0.8) is narrow in
    // neither and gives None. A zero vector also falls through to None.
    const bool narrowX = v.x > -0.5f && v.x < 0.5f;
    const bool narrowY = v.y > -0.5f && v.y < 0.5f;
    if (v.y > 0 && narrowX) return Direction::Up;
    if (v.y < 0 && narrowX) return Direction::Down;
    if (v.x < 0 && narrowY) return Direction::Left;
    if (v.x > 0 && narrowY) return Direction::Right;
    return Direction::None;
}

void SwipeManager::recognise(Direction d, bool touch) {
    // Indexed by Direction, so the order must follow the enum.
    static const char* const kLines[] = {"", "up swipe", "down swipe", "left swipe", "right swipe"};
    // An unclear swipe leaves the gate armed and time as it was, so the player can try again.
    if (d == Direction::None) return;
    if (touch) logDebug(kLines[static_cast<int>(d)]);
    world().setTimeScale(1);
    allowSwipe = false;
}

void SwipeManager::update() {
    if (!allowSwipe) return;
    if (mobileControls) {
        if (ui::isPointerOverControl() || Input::touchCount() == 0) return;
        const Touch t = Input::getTouch(0);
        if (t.phase == TouchPhase::Moved) firstPressPos = t.position;
        if (t.phase != TouchPhase::Ended) return;
        secondPressPos = t.position;
        currentSwipe = secondPressPos - firstPressPos;
        const float len = glm::length(currentSwipe);
        // Rejecting short swipes here also keeps the division below away from zero.
        if (!(len > kMinLength)) return;
        currentSwipe /= len;
        if (!(firstPressPos.y > kMinStartY)) return;
        recognise(classify(currentSwipe), true);
        return;
    }
    // The mouse path has no minimum length or starting height; those limits apply to touch alone.
    if (Input::getMouseButtonDown(0)) firstPressPos = Input::mousePosition();
    if (Input::getMouseButtonUp(0)) {
        secondPressPos = Input::mousePosition();
        const Vec2 d = secondPressPos - firstPressPos;
        const float len = glm::length(d);
        // A click without a drag has no direction.
        currentSwipe = len > 0 ? d / len : Vec2(0.0f);
        recognise(classify(currentSwipe), false);
    }
}

// Opens the gate without a swipe; the argument is not used.
void SwipeManager::playAnimation(int) {
    world().setTimeScale(1);
    allowSwipe = false;
}

}  // namespace mw
