#pragma once

// What every fun-mode activity does the same way: find the hub, show and place its models,
// play a clip once on the seagull's own source, switch the walking motor.

#include "funmode/DuckFeatures.h"
#include "kits/CharacterMotorC.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace mw::fun {

// The first hub in the scene, looked up once and kept.
inline DuckFeatures* hub(Component& self, Ref<DuckFeatures>& Df) {
    if (!Df) Df = Ref<DuckFeatures>(self.world().findObjectOfType<DuckFeatures>());
    return Df.get();
}

inline void controlsOff(Component& self, Ref<DuckFeatures>& Df) {
    if (DuckFeatures* d = hub(self, Df)) d->ControllsOff();
}

inline void controlsOn(Component& self, Ref<DuckFeatures>& Df) {
    if (DuckFeatures* d = hub(self, Df)) d->ControllsOn();
}

inline void show(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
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

}  // namespace mw::fun
