#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class Image;

// What the two door zones share: when the player walks in, a white flash covers the switch
// between the outdoor and the indoor set, and the player comes out on the other side.
class DoorZone : public Component {
  public:
    Ref<GameObject> PlayerPosition;
    Ref<GameObject> InsideObjects;
    std::vector<Ref<GameObject>> OutsideObjects;
    Ref<Image> WhiteScreen;

    int fades = 0;  // run-time: door sequences started

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void Fadein();
    void FadeOut();

  protected:
    DoorZone(float fadeTime, float waitTime, bool inside)
        : fadeTime_(fadeTime), waitTime_(waitTime), inside_(inside) {}
    template <class T>
    static void describeDoor(Describe<T>& d) {
        d.field("PlayerPosition", &T::PlayerPosition)
            .field("InsideObjects", &T::InsideObjects)
            .field("OutsideObjects", &T::OutsideObjects)
            .field("WhiteScreen", &T::WhiteScreen)
            .state("fades", &T::fades)
            .op("Fadein", &T::Fadein)
            .op("FadeOut", &T::FadeOut);
    }

  private:
    Routine Fade(Ref<GameObject> player);
    float fadeTime_, waitTime_;
    bool inside_;
};

// Into the indoor set: 3 s fades, the switch 2 s after each fade starts.
class InsideObject : public DoorZone {
    MW_COMPONENT(InsideObject)
  public:
    InsideObject() : DoorZone(3.0f, 2.0f, true) {}
};

// Back outdoors: 2 s fades, the switch 1 s after each fade starts.
class OutsideObject : public DoorZone {
    MW_COMPONENT(OutsideObject)
  public:
    OutsideObject() : DoorZone(2.0f, 1.0f, false) {}
};

}  // namespace mw
