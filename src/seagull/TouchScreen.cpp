#include "seagull/TouchScreen.h"

#include "funmode/DuckFeatures.h"
#include "platform/anim/Animator.h"

namespace mw {

void TouchScreen::describe(Describe<TouchScreen>& d) {
    d.field("obj", &TouchScreen::obj)
        .state("Df", &TouchScreen::Df)
        .field("allowSwipe", &TouchScreen::allowSwipe)
        .field("mobileControls", &TouchScreen::mobileControls)
        .state("firstPressPos", &TouchScreen::firstPressPos)
        .state("secondPressPos", &TouchScreen::secondPressPos)
        .state("currentSwipe", &TouchScreen::currentSwipe)
        .field("Anim", &TouchScreen::Anim)
        .state("Count", &TouchScreen::Count)
        .state("AllowClick", &TouchScreen::AllowClick)
        .field("Duck_animation", &TouchScreen::Duck_animation)
        .field("hit_animation", &TouchScreen::hit_animation)
        .field("Duck_Death_animation", &TouchScreen::Duck_Death_animation)
        .field("Duck_sound", &TouchScreen::Duck_sound)
        .field("Duck_Death_sound", &TouchScreen::Duck_Death_sound)
        .field("Hit_Partciels", &TouchScreen::Hit_Partciels)
        .field("Hit_Image", &TouchScreen::Hit_Image)
        .op("PlayAnimation", &TouchScreen::PlayAnimation)
        .op("ThroughObject", &TouchScreen::ThroughObject);
}
MW_REGISTER(TouchScreen)

void TouchScreen::start() {}
void TouchScreen::update() {}
void TouchScreen::onTriggerEnter(Collider&) {}
void TouchScreen::PlayAnimation(int) {}
void TouchScreen::ThroughObject() {}

}  // namespace mw
