// The sun's shadow map: one cascade fitted around the near part of the camera's view, drawn from
// the light with the registered casters.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/RenderInternal.h"

namespace mw {

using namespace gl;

namespace {
constexpr float kShadowReach = 30.0f;  // metres of the view that get shadows
}

bool Renderer::Impl::shadowPass(World&, Camera& cam, float aspect, Vec3 toLight, bool faint) {
    bool anyCaster = false;
    for (const DrawItem& it : opaque)
        if (it.castShadows) anyCaster = true;
    if (!anyCaster) return false;
    // A faint light's shadows (the moon's) barely show an edge: half the map and one tap do.
    const int size = faint ? std::max(256, shadowSize / 2) : shadowSize;
    shadowTaps = faint ? 1 : 4;
    if (shadowBuilt != size) {
        if (!shadowTex) glGenTextures(1, &shadowTex);
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            shadows = false;
            return false;
        }
        shadowBuilt = size;
    }

    const glm::mat4 camView = cam.viewMatrix();
    if (shadowReuse && shadowView.cam == &cam && shadowView.frame == frameNo - 1 && !shadowView.reused &&
        shadowBuilt == size && glm::dot(shadowView.toLight, toLight) > 0.99999f) {
        float turned = 0;
        for (int c = 0; c < 3; ++c)
            turned = std::max(turned, glm::length(camView[c] - shadowView.view[c]));
        // Under a tenth of a degree and a centimetre: the map still covers the view.
        if (turned < 2e-3f && glm::length(camView[3] - shadowView.view[3]) < 0.01f) {
            shadowView.frame = frameNo;
            shadowView.reused = true;
            return true;
        }
    }

    // The camera's view out to kShadowReach, in world space.
    float reach = std::min(cam.farClip, kShadowReach);
    glm::mat4 slice =
        glm::perspective(glm::radians(cam.fieldOfView), aspect, std::max(cam.nearClip, 0.01f), reach);
    glm::mat4 inv = glm::inverse(slice * camView);
    Vec3 corners[8];
    Vec3 center(0.0f);
    for (int k = 0; k < 8; ++k) {
        Vec4 p = inv * Vec4(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1, 1);
        corners[k] = Vec3(p) / p.w;
        center += corners[k] / 8.0f;
    }
    float radius = 0;
    for (const Vec3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    // A sphere around the slice keeps the map's size steady as the camera turns.
    Vec3 up = std::abs(toLight.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAt(center + toLight * (radius + 40.0f), center, up);
    float texel = 2 * radius / static_cast<float>(size);
    // Snap to whole texels so edges do not crawl when the camera moves.
    Vec4 origin = lightView * Vec4(center, 1.0f);
    float sx = std::floor(origin.x / texel) * texel - origin.x,
          sy = std::floor(origin.y / texel) * texel - origin.y;
    glm::mat4 lightProj =
        glm::ortho(-radius + sx, radius + sx, -radius + sy, radius + sy, 0.1f, 2 * radius + 80.0f);
    // ortho's x/y offsets move the window, not the world: the snap shifts it by less than a texel.
    lightViewProj = lightProj * lightView;
    // Only casters inside the light's box can reach the map: off-screen ones elsewhere cost nothing.
    const auto planes = frustumPlanes(lightViewProj);
    bool anyInView = false;
    for (DrawItem& it : opaque) {
        it.inLightView = it.castShadows && boxVisible(planes, it.lo, it.hi);
        anyInView = anyInView || it.inLightView;
    }
    if (!anyInView) return false;
    shadowView = {&cam, camView, toLight, frameNo, false};

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glUseProgram(depth.id);
    glUniformMatrix4fv(depth[uViewProj], 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform1f(depth[uTime], time);
    // Slope-scaled offset: surfaces lit at a grazing angle would shadow themselves in stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    drawItems(opaque, depth);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

}  // namespace mw
