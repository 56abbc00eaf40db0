#pragma once

#include "platform/core/Object.h"

namespace mw {

// The scene's sun: shines along its transform's forward axis.
class Light : public Component {
    MW_COMPONENT(Light)
  public:
    Color color = Color::white;
    float intensity = 1.0f;
    // A faint light (the moon) may cast none: the frame then skips the shadow pass.
    bool shadows = true;

    Vec3 direction() const { return transform().forward(); }
    void onEnable() override;
    void onDisable() override;
};

// A lamp: lights what lies within `range` of it, fading to nothing at the edge. The frame
// takes the four nearest the camera.
class PointLight : public Component {
    MW_COMPONENT(PointLight)
  public:
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 5.0f;

    void onEnable() override;
    void onDisable() override;
};

// The scene's sky gradient, fog and ambient light. One per scene; the first active one wins.
class RenderSettings : public Component {
    MW_COMPONENT(RenderSettings)
  public:
    Color skyTop{0.30f, 0.55f, 0.90f, 1.0f};
    Color skyHorizon{0.75f, 0.87f, 0.97f, 1.0f};
    Color skyBottom{0.55f, 0.62f, 0.68f, 1.0f};
    bool fog = false;
    Color fogColor{0.75f, 0.87f, 0.97f, 1.0f};
    float fogDensity = 0.01f;  // exponential fog when fogEnd <= fogStart
    float fogStart = 30.0f;
    float fogEnd = 150.0f;
    Color ambient{0.40f, 0.42f, 0.48f, 1.0f};

    static RenderSettings* active();
    void onEnable() override;
    void onDisable() override;
};

}  // namespace mw
