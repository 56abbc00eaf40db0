/*
 * Keeps a world's RenderRegistry in step with its enabled lights, point lights and render
 * settings, and lists their fields by name for description. Enabling passes `this` to the registry
 * list for that kind and disabling removes it from the same list, so the two must stay paired.
 * RenderSettings::active() reads the settings list back through the current world.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"

namespace mw {

void Light::describe(Describe<Light>& d) {
    d.field("color", &Light::color).field("intensity", &Light::intensity).field("shadows", &Light::shadows);
}
MW_REGISTER(Light)

void Light::onEnable() {
    RenderRegistry::add(world().service<RenderRegistry>().lights, this);
}
void Light::onDisable() {
    // Looked up with of() and tested, unlike in onEnable: a world without a registry has nothing
    // to remove from.
    if (auto* r = RenderRegistry::of(world())) RenderRegistry::remove(r->lights, this);
}
void PointLight::describe(Describe<PointLight>& d) {
    d.field("color", &PointLight::color)
        .field("intensity", &PointLight::intensity)
        .field("range", &PointLight::range);
}
MW_REGISTER(PointLight)

void PointLight::onEnable() {
    RenderRegistry::add(world().service<RenderRegistry>().pointLights, this);
}
void PointLight::onDisable() {
    if (auto* r = RenderRegistry::of(world())) RenderRegistry::remove(r->pointLights, this);
}

void RenderSettings::onEnable() {
    RenderRegistry::add(world().service<RenderRegistry>().settings, this);
}
void RenderSettings::onDisable() {
    if (auto* r = RenderRegistry::of(world())) RenderRegistry::remove(r->settings, this);
}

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
    // A static call has no component to ask for its world, so it uses the current one; callers
    // must handle null when there is no world or no registry.
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    auto* r = RenderRegistry::of(*w);
    return r ? r->settings.front() : nullptr;
}

}  // namespace mw
