/*
 * Runs a timed reaction when a tap, a collider tagged HitObj or a call to PlayAnimation starts it,
 * and turns a second one in quick succession into a longer knock-out. These triggers start the
 * same coroutine, whose running copies share Count, AllowClick and allowSwipe. Taps and rotation
 * are switched off while an animation has its turn and back on afterwards. ThroughObject stands
 * apart: it spawns an object at the main camera and pushes it forward.
 */
#include "seagull/TouchScreen.h"

#include "gamecore/ControlsLock.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "seagull/CFPPRotate.h"

namespace mw {

void TouchScreen::describe(Describe<TouchScreen>& d) {
    d.field("obj", &TouchScreen::obj)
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

void TouchScreen::update() {
    if (allowSwipe && VirtualControls::getButtonDown("Touch")) {
        AllowClick = false;
        startCoroutine(reaction());
        logDebug("ok");
    }
}

void TouchScreen::onTriggerEnter(Collider& other) {
    // Hits do not ask for allowSwipe, so a thrown object counts even while taps are refused.
    if (other.gameObject().tag != "HitObj") return;
    startCoroutine(reaction());
    AllowClick = false;
}

void TouchScreen::PlayAnimation(int) {
    startCoroutine(reaction());
}

void TouchScreen::hub(bool on) {
    if (on)
        controlslock::on();
    else
        controlslock::off();
}

void TouchScreen::rotate(bool on) {
    if (auto* r = getComponent<CFPPRotate>()) r->IsRotate = on;
}

void TouchScreen::playOnce(const Asset<AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(clip, 0.5f);
}

// Several may run at once; a newer tap clears AllowClick and so ends the older one early.
Routine TouchScreen::reaction() {
    // A lone tap switches the controls off at 0 s and back at about 0.2 s; at about 1.2 s Count is
    // 1, below 2, so it returns to 0 with no knock-out. A second tap at 0.5 s raises Count to 2
    // before that check, which then plays the knock-out.
    hub(false);
    allowSwipe = false;
    rotate(false);
    if (Anim && !Duck_animation.empty()) Anim->play(Duck_animation);
    playOnce(Duck_sound);
    Count += 1;
    co_await wait(0.2f);

    AllowClick = true;
    hub(true);
    allowSwipe = true;
    rotate(true);
    co_await wait(1);

    logDebug("Allow");
    // The controls were already restored before the wait, so leaving here needs no clean-up; Count
    // is kept for the newer reaction to see.
    if (!AllowClick) co_return;
    allowSwipe = false;
    rotate(false);
    hub(false);
    logDebug("Allow2");
    if (Count >= 2) {
        if (Hit_Partciels) Hit_Partciels->setActive(true);
        if (Anim && !Duck_Death_animation.empty()) Anim->play(Duck_Death_animation);
        playOnce(Duck_Death_sound);
        if (Hit_Image) Hit_Image->setActive(true);
        co_await wait(2);
        if (Hit_Image) Hit_Image->setActive(false);
        if (Hit_Partciels) Hit_Partciels->setActive(false);
    }
    Count = 0;
    allowSwipe = true;
    rotate(true);
    hub(true);
}

void TouchScreen::ThroughObject() {
    const int r = Random::range(0, 2);
    const auto i = static_cast<size_t>(r);
    Camera* cam = Camera::main();
    // An index past the end of obj, an empty slot or no main camera means nothing is thrown.
    if (i >= obj.size() || !obj[i] || !cam) return;
    GameObject* copy = world().instantiate(*obj[i], cam->transform().position(), Quat(1, 0, 0, 0));
    if (!copy) return;
    if (auto* body = copy->getComponent<Rigidbody>())
        body->addForce(cam->transform().forward() * (500 * Time::deltaTime()), ForceMode::Impulse);
}

}  // namespace mw
