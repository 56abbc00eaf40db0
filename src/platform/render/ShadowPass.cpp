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

    // The smallest sphere around the camera's view out to kShadowReach: its size depends on the
    // lens alone, so the map's texels keep their size as the camera moves and turns, and its
    // centre lies on the view's axis, as far out as the far corners allow.
    const float nearD = std::max(cam.nearClip, 0.01f),
                reach = std::max(std::min(cam.farClip, kShadowReach), nearD + 0.1f);
    const float spread = std::tan(glm::radians(cam.fieldOfView) * 0.5f) * std::sqrt(1.0f + aspect * aspect);
    const float nearR = nearD * spread, farR = reach * spread;
    float along =
        ((reach * reach + farR * farR) - (nearD * nearD + nearR * nearR)) / (2.0f * (reach - nearD));
    along = std::clamp(along, nearD, reach);
    const float radius = std::sqrt((reach - along) * (reach - along) + farR * farR);
    const glm::mat4 inv =
        glm::inverse(glm::perspective(glm::radians(cam.fieldOfView), aspect, nearD, reach) * camView);
    auto unproject = [&](float z) {
        Vec4 p = inv * Vec4(0, 0, z, 1);
        return Vec3(p) / p.w;
    };
    const Vec3 eye = cam.transform().position();
    const Vec3 center = eye + glm::normalize(unproject(1.0f) - unproject(-1.0f)) * along;
    // The light's view turns with the light only; the window over it follows the camera in whole
    // texels, so shadow edges stay put while the camera moves.
    const Vec3 up = std::abs(toLight.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(Vec3(0.0f), -toLight, up);
    const float texel = 2 * radius / static_cast<float>(size);
    const Vec3 c = Vec3(lightView * Vec4(center, 1.0f));
    const float cx = std::round(c.x / texel) * texel, cy = std::round(c.y / texel) * texel;
    const float slab = radius + 40.0f;  // casters up to 40 m beyond the sphere still reach it
    const glm::mat4 lightProj =
        glm::ortho(cx - radius, cx + radius, cy - radius, cy + radius, -c.z - slab, -c.z + slab);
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
