// The scene's last pass onto the screen: FXAA where multisampling is off (a software
// rasteriser pays 4x multisampling two to three times over; this costs one screen of
// texture reads), stretching a lower render scale to the window in the same pass.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/RenderInternal.h"

namespace mw {

namespace {

const char* const kPostVs = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Edges are found from the luma of the four diagonal neighbours (each read between texels, so
// one bilinear read averages four), blurred along the edge's direction, and the wider blur is
// kept only when it stays within the neighbourhood's range (else it crossed the edge).
// Flat areas, most of a frame, leave after five reads.
const char* const kFxaaFs = R"(
uniform sampler2D uTex;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(uTex, vUv).rgb;
    float lm = luma(m);
    float nw = luma(texture(uTex, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float ne = luma(texture(uTex, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float sw = luma(texture(uTex, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float se = luma(texture(uTex, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.0312, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uTex, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uTex, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uTex, vUv - dir * 0.5).rgb + texture(uTex, vUv + dir * 0.5).rgb);
    float lb = luma(b);
    fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

}  // namespace

bool Renderer::Impl::buildPost(std::string& error) {
    if (!gl::build(fxaaProgram, kPostVs, kFxaaFs, error)) return false;
    fxaaTexel = glGetUniformLocation(fxaaProgram.id, "uTexel");
    return true;
}

void Renderer::Impl::fxaaOnto(GLuint source, int sw, int sh, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(fxaaProgram.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(fxaaProgram[gl::uTex], 0);
    glUniform2f(fxaaTexel, 1.0f / static_cast<float>(sw), 1.0f / static_cast<float>(sh));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace mw
