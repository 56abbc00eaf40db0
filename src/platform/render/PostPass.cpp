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

// Edges are found from the luma of the four nearest neighbours (plain texel reads: a software
// rasteriser pays dearly for filtered ones), and only edge pixels blur, along the edge, with
// the wider blur kept only when it stays within the neighbourhood's range (else it crossed
// the edge). Flat areas, most of a frame, leave after five plain reads.
const char* const kFxaaFs = R"(
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform int uStretched;  // the scene is smaller than the screen: flat areas are filtered up
in vec2 vUv;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 size = textureSize(uTex, 0);
    ivec2 p = clamp(ivec2(vUv * vec2(size)), ivec2(1), size - 2);
    vec3 m = texelFetch(uTex, p, 0).rgb;
    float lm = luma(m);
    float n = luma(texelFetch(uTex, p + ivec2(0, 1), 0).rgb);
    float s = luma(texelFetch(uTex, p - ivec2(0, 1), 0).rgb);
    float e = luma(texelFetch(uTex, p + ivec2(1, 0), 0).rgb);
    float w = luma(texelFetch(uTex, p - ivec2(1, 0), 0).rgb);
    float lo = min(lm, min(min(n, s), min(e, w)));
    float hi = max(lm, max(max(n, s), max(e, w)));
    if (hi - lo < max(0.0312, hi * 0.125)) {
        fragColor = vec4(uStretched != 0 ? texture(uTex, vUv).rgb : m, 1.0);
        return;
    }
    // Along the edge: across the luma's slope.
    vec2 dir = vec2(-(n - s), e - w);
    float reduce = max((n + s + e + w) * (0.25 / 8.0), 1.0 / 128.0);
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
    fxaaStretched = glGetUniformLocation(fxaaProgram.id, "uStretched");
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
    glUniform1i(fxaaStretched, sw != width || sh != height ? 1 : 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace mw
