#pragma once

#include <memory>

#include "platform/core/Object.h"
#include "platform/render/Texture.h"

namespace mw {

MW_ENUM(CameraClearFlags, Sky, SolidColor, Depth, Nothing)

// A view of the scene. Enabled cameras draw every frame in `depth` order (lowest first)
// into their target texture, or onto the screen when they have none.
class Camera : public Component {
    MW_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    float depth = 0.0f;
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport: x, y (from lower left), w, h
    // Null: the screen. The drawn pixels are read back into the texture (RGBA8, top row first).
    std::shared_ptr<Texture> targetTexture;

    // Draws this camera once into its target on the next frame, even while disabled.
    void renderOnce() { renderRequested_ = true; }
    bool renderRequested() const { return renderRequested_; }
    void clearRenderRequest() { renderRequested_ = false; }
    // Draws now into the target texture; false when nothing can draw (headless) or there is no target.
    bool render();

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled one.
    static Camera* main();

    // Left-handed view space (+z forward) as GL wants it (right-handed, looking down -z).
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Pixels from the lower left of a screen of the given size, z = distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 p, int screenW, int screenH) const;

    // Kept in the render registry from waking to destruction: a disabled camera may still be
    // asked to render once.
    void awake() override;
    void onDestroy() override;

  private:
    bool renderRequested_ = false;
};

}  // namespace mw
