#pragma once

#include "platform/core/Object.h"

namespace mw {

class flying;

// A gale over a level: while its object is active it pushes the flying gull downwind, in gusts
// that swell and ease every few seconds, so holding a line or a hover takes steering. A gull
// on the ground stands firm.
class Gust : public Component {
    MW_COMPONENT(Gust)
  public:
    Vec3 wind{0.0f};           // the push at its strongest, in m/s
    float calm = 0.4f;         // the share of it left between gusts
    float gustSeconds = 5.0f;  // from one gust to the next
    Ref<flying> gull;          // found when first run: the gull's flight controller

    void start() override;
    void update() override;

    // How strong the push is `t` seconds into the gale, as a share of `wind`.
    static float strength(float t, float calm, float gustSeconds);

  private:
    float time_ = 0;
};

}  // namespace mw
