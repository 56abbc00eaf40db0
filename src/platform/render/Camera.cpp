/*
 * Keeps each woken camera on the world's camera list until it is destroyed, hands an immediate
 * draw to the renderer, and turns world points into pixels. viewMatrix and projectionMatrix build
 * the two halves of that transform; worldToScreenPoint multiplies them, divides by w and fits the
 * result into the viewport rect. No matrix is cached, so a changed field or transform shows in the
 * next call.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"

namespace mw {

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("clearFlags", &Camera::clearFlags)
        .field("depth", &Camera::depth)
        .field("rect", &Camera::rect)
        .op("renderOnce", &Camera::renderOnce);
}
MW_REGISTER(Camera)

void Camera::awake() {
    RenderRegistry::add(world().service<RenderRegistry>().cameras, this);
}
void Camera::onDestroy() {
    if (auto* r = RenderRegistry::of(world())) RenderRegistry::remove(r->cameras, this);
}

bool Camera::render() {
    Renderer* r = Renderer::of(world());
    if (!r || !targetTexture) return false;
    return r->renderCamera(*this);
}

Camera* Camera::main() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : w->findObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        // A tagged camera ends the search at once; an untagged one is only remembered, since a
        // tagged one may still follow.
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    // World to camera (left-handed), then mirror z so the camera looks down -z.
    glm::mat4 camToWorld =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // Keeps the perspective maths finite: near stays above zero and far above near, so nearClip =
    // farClip = 0 gives 0.0001 and 0.0001001.
    float n = std::max(nearClip, 1e-4f);
    float f = std::max(farClip, n * 1.001f);
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(fov * kDeg2Rad, aspect > 0 ? aspect : 1.0f, n, f);
}

Vec3 Camera::worldToScreenPoint(Vec3 p, int screenW, int screenH) const {
    float vw = rect.z * screenW, vh = rect.w * screenH;
    glm::vec4 clip = projectionMatrix(vh > 0 ? vw / vh : 1.0f) * viewMatrix() * glm::vec4(p, 1.0f);
    float dist = glm::dot(p - transform().position(), transform().forward());
    // A point in the camera's own plane has w near 0 and no screen position, so only the distance
    // is meaningful. Points behind the camera still get x and y; a negative z tells them apart.
    if (std::abs(clip.w) < 1e-8f) return {0, 0, dist};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {rect.x * screenW + (ndc.x * 0.5f + 0.5f) * vw, rect.y * screenH + (ndc.y * 0.5f + 0.5f) * vh,
            dist};
}

}  // namespace mw
