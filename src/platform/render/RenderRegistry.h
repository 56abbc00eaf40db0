#pragma once

// The live render components of a world, kept by the components themselves (onEnable adds,
// onDisable removes), so a frame never searches the scene for them.

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace mw {

class MeshRenderer;
class Light;
class PointLight;
class RenderSettings;
class Camera;
class ParticleEmitter;

class RenderRegistry : public Subsystem {
  public:
    explicit RenderRegistry(World&) {}
    static RenderRegistry* of(World& w) { return w.subsystem<RenderRegistry>(); }

    Registry<MeshRenderer> renderers;
    Registry<Light> lights;
    Registry<PointLight> pointLights;
    Registry<RenderSettings> settings;
    Registry<Camera> cameras;
    Registry<ParticleEmitter> emitters;

    template <class T>
    static void add(Registry<T>& list, T* c) {
        list.add(c);
    }
    template <class T>
    static void remove(Registry<T>& list, T* c) {
        list.remove(c);
    }
};

}  // namespace mw
