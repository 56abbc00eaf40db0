#pragma once

// The live render components of a world, kept by the components themselves (onEnable adds,
// onDisable removes), so a frame never searches the scene for them.

#include <algorithm>
#include <vector>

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

    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<PointLight*> pointLights;
    std::vector<RenderSettings*> settings;
    std::vector<Camera*> cameras;
    std::vector<ParticleEmitter*> emitters;

    template <class T>
    static void add(std::vector<T*>& list, T* c) {
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    }
    template <class T>
    static void remove(std::vector<T*>& list, T* c) {
        std::erase(list, c);
    }
};

}  // namespace mw
