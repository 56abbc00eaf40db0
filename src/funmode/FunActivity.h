#pragma once

// What every fun-mode activity does the same way: find the hub, show and place its models,
// play a clip once on the seagull's own source, switch the walking motor.

#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "kits/CharacterMotorC.h"
#include "objectives/patrolling.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace mw::fun {

// The first hub in the scene, looked up once and kept.
inline DuckFeatures* hub(Component& self, Ref<DuckFeatures>& Df) {
    if (!Df) Df = Ref<DuckFeatures>(self.world().findObjectOfType<DuckFeatures>());
    return Df.get();
}

inline void controlsOff(Component& self, Ref<DuckFeatures>& Df) {
    hub(self, Df);
    controlslock::off();
}

inline void controlsOn(Component& self, Ref<DuckFeatures>& Df) {
    hub(self, Df);
    controlslock::on();
}

// Position first, then rotation, as a marker hands them over.
inline void placeAt(const Ref<GameObject>& what, const Ref<GameObject>& marker) {
    if (!what || !marker) return;
    what->transform().setPosition(marker->transform().position());
    what->transform().setRotation(marker->transform().rotation());
}

inline void playOnce(Component& self, const Asset<AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = self.getComponent<AudioSource>()) source->playOneShot(clip);
}

// Off while the walker alone moves the seagull; a seagull without a motor skips this.
inline void motor(Component& self, bool on) {
    if (auto* m = self.getComponent<CharacterMotorC>()) m->setEnabled(on);
}

// ---- flights: the walker on the seagull flies it along the activity's route ----

inline patrolling* walker(const Ref<GameObject>& Player) {
    return Player ? Player->getComponent<patrolling>() : nullptr;
}

inline void aimWalker(const Ref<GameObject>& Player, const Ref<GameObject>& Target) {
    if (patrolling* w = walker(Player)) w->Target = Target;
}

inline void walkerMoving(const Ref<GameObject>& Player, bool on) {
    if (patrolling* w = walker(Player)) w->moving = on;
}

inline void walkerOn(const Ref<GameObject>& Player, bool on) {
    if (patrolling* w = walker(Player)) w->setEnabled(on);
}

inline void fly(const Ref<Animator>& Anim, bool on) {
    if (Anim) Anim->setBool("Fly", on);
}

// Take-off all at once: the tree, balloon and food flights.
inline void takeOff(Component& self, const Ref<GameObject>& Player, const Ref<Animator>& Anim,
                    const Ref<GameObject>& Target, const Ref<GameObject>& FlySound) {
    setActive(Target, true);
    aimWalker(Player, Target);
    fly(Anim, true);
    setActive(FlySound, true);
    motor(self, false);
    walkerMoving(Player, true);
    walkerOn(Player, true);
}

// The landing at the route's end, facing the menu's display rotation.
inline void land(Component& self, const Ref<GameObject>& Player, const Ref<Animator>& Anim,
                 const Ref<GameObject>& FlySound, Ref<DuckFeatures>& Df) {
    self.transform().setEulerAngles(Vec3(0, -90, 0));
    fly(Anim, false);
    setActive(FlySound, false);
    motor(self, true);
    walkerMoving(Player, false);
    walkerOn(Player, false);
    controlsOn(self, Df);
}

// A mid-route stop (perch, smash, snatch) and the flight going on after it.
inline void pause(const Ref<GameObject>& Player, bool paused) {
    walkerMoving(Player, !paused);
    walkerOn(Player, !paused);
}

}  // namespace mw::fun
