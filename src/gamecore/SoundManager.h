#pragma once

#include "platform/core/Object.h"

namespace mw {

// The seagull's looping walk and flight sounds, switched by showing their objects.
class SoundManager : public Component {
    MW_COMPONENT(SoundManager)
  public:
    static inline Ref<SoundManager> instance;

    Ref<GameObject> Walk_Sound_Object;
    Ref<GameObject> Run_Sound_Object;
    Ref<GameObject> Fly_Sound_Object;
    bool isridering = false;  // riding a vehicle: no walk or flight sound

    void awake() override;
    void start() override;

    void walk_Sound();
    void Run_Sound();
    void Sound_Off();
    void Fly_Sound_On();
    void Fly_Sound_Off();
    void OffAllSound();
};

}  // namespace mw
