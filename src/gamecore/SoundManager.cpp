/*
 * Switches looping sounds by activating and deactivating their objects. The riding flag blocks
 * switching on, while the off calls work regardless of it. Setting the flag does not silence a
 * sound that is already playing, so whoever sets it must also call OffAllSound().
 */
#include "gamecore/SoundManager.h"

#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

namespace mw {

void SoundManager::describe(Describe<SoundManager>& d) {
    d.field("Walk_Sound_Object", &SoundManager::Walk_Sound_Object)
        .field("Run_Sound_Object", &SoundManager::Run_Sound_Object)
        .field("Fly_Sound_Object", &SoundManager::Fly_Sound_Object)
        .field("isridering", &SoundManager::isridering)
        .op("walk_Sound", &SoundManager::walk_Sound)
        .op("Run_Sound", &SoundManager::Run_Sound)
        .op("Sound_Off", &SoundManager::Sound_Off)
        .op("Fly_Sound_On", &SoundManager::Fly_Sound_On)
        .op("Fly_Sound_Off", &SoundManager::Fly_Sound_Off)
        .op("OffAllSound", &SoundManager::OffAllSound);
}
MW_REGISTER(SoundManager)

void SoundManager::awake() {
    keepSingleInstance(instance, *this);
}

void SoundManager::start() {
    // Overrides whatever value the described field was given before start.
    isridering = false;
}

void SoundManager::walk_Sound() {
    if (!isridering) setActive(Walk_Sound_Object, true);
}

void SoundManager::Run_Sound() {}

void SoundManager::Sound_Off() {
    setActive(Walk_Sound_Object, false);
}

void SoundManager::Fly_Sound_On() {
    // The walk sound stops even while riding; the flag decides just whether the flight sound
    // replaces it.
    setActive(Walk_Sound_Object, false);
    if (!isridering) setActive(Fly_Sound_Object, true);
}

void SoundManager::Fly_Sound_Off() {
    setActive(Fly_Sound_Object, false);
}

void SoundManager::OffAllSound() {
    setActive(Fly_Sound_Object, false);
    setActive(Walk_Sound_Object, false);
}

}  // namespace mw
