#include "platform/render/Light.h"

#include "platform/core/World.h"

namespace mw {

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color).field("intensity", &Light::intensity);
}
MW_REGISTER(Light)

void RenderSettings::describe(Describe<RenderSettings>& d) {
    d.field("skyTop", &RenderSettings::skyTop)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("skyBottom", &RenderSettings::skyBottom)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("ambient", &RenderSettings::ambient);
}
MW_REGISTER(RenderSettings)

RenderSettings* RenderSettings::active() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    for (RenderSettings* s : w->findObjectsOfType<RenderSettings>())
        if (s->enabled()) return s;
    return nullptr;
}

}  // namespace mw
