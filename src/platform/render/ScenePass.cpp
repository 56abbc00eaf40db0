// The scene pass of one camera: the registered renderers that survive frustum culling, opaque
// ones front to back (grouped by material within nearby depths), the sky where nothing was
// drawn, then see-through ones back to front and particles.
#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderRegistry.h"

namespace mw {

using namespace gl;

// The six planes of a view-projection matrix (a x + b y + c z + d >= 0 inside).
std::array<Vec4, 6> frustumPlanes(const glm::mat4& vp) {
    // GLM stores columns, so the transpose makes t[i] row i of the matrix. A clip position is
    // inside when -w <= x <= w, and likewise for y and z, so each plane is row 3 plus or minus
    // another row.
    glm::mat4 t = glm::transpose(vp);
    std::array<Vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Dividing by the normal's length turns the plane value into a distance in world units. The
    // sign, which is what boxVisible reads, does not change.
    for (auto& v : p)
        v /= glm::length(Vec3(v));
    return p;
}

// Tests one corner per plane, the one furthest along the plane's normal: if even that is outside,
// the whole box is. For the plane (1, 0, 0, 5) and a box from x = -9 to -6, the corner gives -6 +
// 5 = -1, so it is culled. A box near a frustum edge may pass while out of view, but one that
// reaches into view is not dropped.
bool boxVisible(const std::array<Vec4, 6>& planes, Vec3 lo, Vec3 hi) {
    for (const Vec4& p : planes) {
        Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (glm::dot(Vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

namespace {

// The shaders' decoding of sRGB colours (gamma 2).
Vec3 linear(Color c) {
    return Vec3(c.r * c.r, c.g * c.g, c.b * c.b);
}

}  // namespace

// Rebuilds the draw lists and the joint pool for one camera. focalPx must already be set for this
// view, because the size test uses it. Items that are out of view but cast shadows stay in the
// opaque list with a distance of -1.
void Renderer::Impl::collect(World& world, Camera& cam, const glm::mat4& vp) {
    opaque.clear();
    blended.clear();
    jointPool.clear();
    auto* reg = RenderRegistry::of(world);
    if (!reg) return;
    Vec3 camPos = cam.transform().position();
    auto planes = frustumPlanes(vp);
    updateBatches(world);
    // Whatever spans less than a pixel or so on screen is left out, shadow and all.
    auto tooSmall = [&](Vec3 lo, Vec3 hi, float size) {
        // The nearest point of the box is the camera itself when the camera is inside, so the
        // distance is 0 and the box is kept. Multiplying by the distance instead of dividing by it
        // makes that case work without a division by zero.
        Vec3 nearest = glm::clamp(camPos, lo, hi);
        return size * focalPx < kMinPixels * glm::length(nearest - camPos);
    };
    for (StaticBatch& b : batches) {
        if (b.count == 0 || tooSmall(b.lo, b.hi, b.largest)) continue;
        bool visible = boxVisible(planes, b.lo, b.hi);
        if (!visible && !b.key.castShadows) continue;
        DrawItem it{};
        it.model = glm::mat4(1.0f);
        // The item points into batches, so that container must not change until the view has been
        // drawn.
        it.batch = &b;
        it.material = b.key.material;
        it.color = Color::white;
        it.lo = b.lo;
        it.hi = b.hi;
        // A batch can span a wide area, so its distance is to the nearest point of its box and not
        // to the centre as for loose renderers. Inside the box it is 0; -1 marks a batch kept for
        // its shadow alone.
        it.dist = visible ? glm::length(glm::clamp(camPos, b.lo, b.hi) - camPos) : -1.0f;
        it.castShadows = b.key.castShadows;
        opaque.push_back(it);
    }
    for (MeshRenderer* r : loose) {
        glm::mat4 m = r->transform().localToWorldMatrix();
        Vec3 lo, hi;
        r->localBounds(lo, hi);
        // The bounds start inverted, so the first corner sets both.
        Vec3 wlo(1e30f), whi(-1e30f);
        // The three bits of k choose the corner: k = 5 takes hi.x, lo.y, hi.z. The world box is
        // built from all eight because a rotation can make any of them the extreme.
        for (int k = 0; k < 8; ++k) {
            Vec3 c{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
            Vec3 w = Vec3(m * Vec4(c, 1.0f));
            wlo = glm::min(wlo, w);
            whi = glm::max(whi, w);
        }
        if (tooSmall(wlo, whi, glm::length(whi - wlo))) continue;
        // Off-screen renderers may still cast shadows into view; they are cheap to keep as casters.
        bool visible = boxVisible(planes, wlo, whi);
        float dist = glm::length((wlo + whi) * 0.5f - camPos);
        // Finishes an item whose geometry the caller has filled in, and sorts it into a list or
        // drops it. Parts and primitives of one renderer share its world box and distance, so they
        // are culled and sorted as one.
        auto add = [&](DrawItem it, const Material* mat) {
            Color mc = mat ? mat->color : Color::white;
            it.color = Color{mc.r * r->tint.r, mc.g * r->tint.g, mc.b * r->tint.b, mc.a * r->tint.a};
            // A fully transparent item is dropped here, before it could become a shadow caster.
            if (it.color.a <= 0.0f) return;
            it.material = mat;
            it.dist = dist;
            it.lo = wlo;
            it.hi = whi;
            it.water = mat && mat->water;
            // Only solid items cast shadows. The 0.999 limit is the same one that sends an item to
            // the blended list, so a caster always belongs in the opaque list.
            it.castShadows = r->castShadows && !it.water && it.color.a >= 0.999f;
            if (!visible) {
                if (it.castShadows) {
                    // The scene pass, the lamp choice and the water level all skip negative
                    // distances; the shadow pass does not look at the distance.
                    it.dist = -1;  // a caster only
                    opaque.push_back(it);
                }
                return;
            }
            (it.color.a < 0.999f ? blended : opaque).push_back(it);
        };
        const Model* model = r->model.get();
        if (!model) {
            DrawItem it{};
            it.model = m;
            it.builtin = static_cast<int>(r->mesh);
            add(it, r->material.get());
            continue;
        }
        for (const auto& part : model->parts) {
            DrawItem it{};
            it.model = m * part.local;
            it.builtin = static_cast<int>(part.mesh);
            // A part without a material of its own takes the renderer's.
            add(it, part.material ? part.material.get() : r->material.get());
        }
        if (!model->isGltf()) continue;
        const GpuModel* gpu = gpuModel(r->model.shared());
        // Without GPU buffers the glTF meshes are left out of this view; the parts added above are
        // still drawn.
        if (!gpu) continue;
        for (size_t n = 0; n < model->nodes.size(); ++n) {
            const auto& nd = model->nodes[n];
            if (nd.mesh < 0) continue;
            DrawItem base{};
            base.gpu = gpu;
            if (nd.skin >= 0) {
                const auto& skin = model->skins[static_cast<size_t>(nd.skin)];
                // An index and not a pointer, since jointPool may move as it grows. With 20
                // matrices already in the pool, a skin of 30 joints gets joints = 20 and fills
                // slots 20 to 49.
                base.joints = static_cast<int>(jointPool.size());
                base.jointCount = static_cast<int>(skin.joints.size());
                for (size_t j = 0; j < skin.joints.size(); ++j) {
                    // A joint with a scene object follows that object, so animation moves it; one
                    // without stays in its rest pose under the renderer's own transform.
                    GameObject* b = r->nodeObject(skin.joints[j]);
                    glm::mat4 bw =
                        b ? b->transform().localToWorldMatrix() : m * model->restWorld(skin.joints[j]);
                    // The inverse bind matrix takes a vertex from the mesh to the joint's space,
                    // and bw takes it on to the world. The result already includes the world
                    // transform, so skinned items need no model matrix.
                    jointPool.push_back(bw * skin.inverseBind[j]);
                }
            } else {
                GameObject* g = r->nodeObject(static_cast<int>(n));
                base.model =
                    g ? g->transform().localToWorldMatrix() : m * model->restWorld(static_cast<int>(n));
            }
            const auto& prims = model->meshes[static_cast<size_t>(nd.mesh)].primitives;
            for (size_t pi = 0; pi < prims.size(); ++pi) {
                DrawItem it = base;
                // The GPU ranges are indexed like the model's meshes and primitives, so the two
                // must keep the same order.
                it.range = gpu->meshes[static_cast<size_t>(nd.mesh)][pi];
                if (it.range.count == 0) continue;
                add(it, r->materialFor(prims[pi].material));
            }
        }
    }
    // Front to back in steps of two metres, and by material within a step, so nearby draws of one
    // look share their state and the depth test still rejects most hidden pixels early.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Distances 4.1 and 5.9 both fall in step 2, where the material decides; 6.0 starts step
        // 3. Caster-only items at -1 truncate to step 0, which does no harm as the scene pass
        // skips them.
        int ba = static_cast<int>(a.dist / 2.0f), bb = static_cast<int>(b.dist / 2.0f);
        if (ba != bb) return ba < bb;
        if (a.material != b.material) return a.material < b.material;
        return a.dist < b.dist;
    });
    // Blending depends on order: a nearer surface must be laid over what is already behind it.
    std::sort(blended.begin(), blended.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.dist > b.dist; });
}

// Draws the items of one list that belong to this pass. The caller must have made p current and
// set its frame uniforms; the shadow pass is recognised by p being the depth program itself.
void Renderer::Impl::drawItems(const std::vector<DrawItem>& items, const Program& p, bool waterPass) {
    // No material has address 1, so the first item always sets the texture state, even when its
    // material is null.
    const Material* lastMat = reinterpret_cast<const Material*>(1);
    GLuint lastVao = ~0u;
    bool shadowOnly = &p == &depth;
    boundLampCount = -1;  // uniforms belong to each program: the first draw sets them
    for (const DrawItem& it : items) {
        // The shadow pass takes casters in the light's view. Otherwise caster-only items are
        // skipped, and water is drawn only in the water pass and everything else only outside it.
        if (shadowOnly ? !it.castShadows || !it.inLightView : it.dist < 0 || it.water != waterPass) continue;
        GLuint vao = it.batch ? it.batch->vao : it.gpu ? it.gpu->vao : meshVao;
        if (vao != lastVao) {
            glBindVertexArray(vao);
            lastVao = vao;
            if (!it.gpu) {
                // These constants stand in for attributes the bound vertex array does not supply.
                // They belong to the context and not to the vertex array, so they are set again
                // after a switch.
                if (!it.batch) glVertexAttrib4f(3, 1, 1, 1, 1);
                glVertexAttrib4f(4, 0, 0, 0, 0);
                glVertexAttrib4f(5, 0, 0, 0, 0);
            }
        }
        if (it.joints >= 0) {
            glUniform1i(p[uSkinned], 1);
            glUniformMatrix4fv(p[uJoints], it.jointCount, GL_FALSE,
                               glm::value_ptr(jointPool[static_cast<size_t>(it.joints)]));
        } else {
            glUniform1i(p[uSkinned], 0);
            glUniformMatrix4fv(p[uModel], 1, GL_FALSE, glm::value_ptr(it.model));
            if (!shadowOnly) {
                // The inverse transpose keeps normals perpendicular to the surface under uneven
                // scaling: a scale of (2, 1, 1) multiplies normals by (0.5, 1, 1).
                glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
                glUniformMatrix3fv(p[uNormalMat], 1, GL_FALSE, glm::value_ptr(nm));
            }
        }
        if (!shadowOnly) {
            useLamps(it, p);
            // The colour is set per item, outside the material check, because the renderer's tint
            // can differ between items that share a material.
            glUniform4f(p[uColor], it.color.r, it.color.g, it.color.b, it.color.a);
            if (it.material != lastMat) {
                lastMat = it.material;
                const Texture* tex = it.material ? it.material->mainTexture().get() : nullptr;
                glUniform1i(p[uUseTex], tex ? 1 : 0);
                // Untextured, the sampler still needs a colour texture behind it: unit 0 may
                // hold the shadow map's depth texture since it was made, which WebGL refuses.
                glBindTexture(GL_TEXTURE_2D, tex ? texture(it.material->mainTexture()) : white);
                glUniform1i(p[uUnlit], it.material && it.material->unlit ? 1 : 0);
            }
        }
        ++stats.draws;
        if (it.batch) {
            glDrawArrays(GL_TRIANGLES, 0, it.batch->count);
            stats.triangles += it.batch->count / 3;
        } else if (it.gpu) {
            // With an element buffer bound, the pointer argument is a byte offset into that
            // buffer.
            glDrawElements(GL_TRIANGLES, it.range.count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(it.range.offset));
            stats.triangles += it.range.count / 3;
        } else {
            // The modulo wraps an index past the end back into the table.
            auto [first, count] = meshRanges[static_cast<size_t>(it.builtin) % meshRanges.size()];
            glDrawArrays(GL_TRIANGLES, first, count);
            stats.triangles += count / 3;
        }
    }
}

// Runs after the opaque items, so the depth test rejects the pixels they cover. The colours are
// passed as stored, whereas setFrameUniforms squares them for the mesh and water programs.
void Renderer::Impl::drawSky(const RenderSettings& env, const glm::mat4& vp, Vec3 sunDir, Color sun) {
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glUseProgram(sky.id);
    glm::mat4 inv = glm::inverse(vp);
    glUniformMatrix4fv(sky[uInvViewProj], 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(sky[uTop], env.skyTop.r, env.skyTop.g, env.skyTop.b);
    glUniform3f(sky[uHorizon], env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
    glUniform3f(sky[uBottom], env.skyBottom.r, env.skyBottom.g, env.skyBottom.b);
    glUniform3f(sky[uSunDir], sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(sky[uSunColor], sun.r, sun.g, sun.b);
    // The core profile needs a vertex array bound for any draw, even one that reads no attributes.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Sets what stays the same for a whole view. Uniforms are kept per program, so each program used
// in the view needs its own call, and p is left current afterwards.
void Renderer::Impl::setFrameUniforms(const Program& p, const RenderSettings& env, const glm::mat4& vp,
                                      Vec3 camPos, Vec3 toLight, Color sun, float waterLevel, bool shadowed) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p[uViewProj], 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3f(p[uCamPos], camPos.x, camPos.y, camPos.z);
    glUniform3f(p[uLightDir], toLight.x, toLight.y, toLight.z);
    Vec3 sunLin = linear(sun);
    glUniform3f(p[uLightColor], sunLin.x, sunLin.y, sunLin.z);
    Vec3 amb = linear(env.ambient), top = linear(env.skyTop), bottom = linear(env.skyBottom),
         hor = linear(env.skyHorizon);
    glUniform3f(p[uAmbient], amb.x, amb.y, amb.z);
    glUniform3f(p[uSkyTop], top.x, top.y, top.z);
    glUniform3f(p[uSkyBottom], bottom.x, bottom.y, bottom.z);
    glUniform3f(p[uHorizon], hor.x, hor.y, hor.z);
    Vec3 fog = linear(env.fogColor);
    glUniform4f(p[uFogColor], fog.x, fog.y, fog.z, env.fog ? 1.0f : 0.0f);
    glUniform3f(p[uFogParams], env.fogStart, env.fogEnd, env.fogDensity);
    glUniform1f(p[uTime], time);
    glUniform1f(p[uWaterLevel], waterLevel);
    // Unit 0 holds the material's texture and unit 1 the shadow map; drawView binds the shadow map
    // to match.
    glUniform1i(p[uTex], 0);
    glUniform1i(p[uShadowMap], 1);
    glUniform1i(p[uShadowOn], shadowed ? 1 : 0);
    // The size of one shadow map texel in texture coordinates, 1/2048 for a map of 2048. The max
    // avoids a division by zero when no map has been built.
    glUniform1f(p[uShadowTexel], 1.0f / static_cast<float>(std::max(shadowBuilt, 1)));
    glUniform1i(p[uShadowTaps], shadowTaps);
    glUniformMatrix4fv(p[uLightViewProj], 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform1i(p[uPointCount], 0);
}

// Chooses the lamps whose range reaches the item's box, keeping the nearest kMaxPointLights. It
// reads lampPos, so the view's lamps must be gathered first.
void Renderer::Impl::pickLamps(DrawItem& it) const {
    it.lampCount = 0;
    std::array<std::pair<float, uint8_t>, kMaxPointLights> best{};
    int n = 0;
    for (size_t i = 0; i < lampPos.size(); ++i) {
        const Vec3 at(lampPos[i]);
        // Distance from the lamp to the nearest point of the box, 0 when the lamp is inside it. A
        // large floor is thus lit by a lamp above its far corner.
        const float d = glm::length(glm::clamp(at, it.lo, it.hi) - at);
        if (d >= lampPos[i].w) continue;
        if (n < kMaxPointLights) {
            // Lamp indices are kept in one byte, so kMaxViewLamps must not go above 256.
            best[static_cast<size_t>(n++)] = {d, static_cast<uint8_t>(i)};
        } else {
            // All slots are filled by now, so searching the whole array is valid. The furthest
            // lamp gives way if the new one is nearer.
            auto worst = std::max_element(best.begin(), best.end());
            if (d < worst->first) *worst = {d, static_cast<uint8_t>(i)};
        }
    }
    // In the view's order, so neighbours that reach the same lamps share their uniforms.
    for (int k = 0; k < n; ++k) {
        uint8_t v = best[static_cast<size_t>(k)].second;
        int j = k;
        for (; j > 0 && it.lamps[static_cast<size_t>(j - 1)] > v; --j)
            it.lamps[static_cast<size_t>(j)] = it.lamps[static_cast<size_t>(j - 1)];
        it.lamps[static_cast<size_t>(j)] = v;
    }
    it.lampCount = static_cast<uint8_t>(n);
}

void Renderer::Impl::useLamps(const DrawItem& it, const Program& p) {
    // Skips the upload when the last draw used the same lamps. drawItems starts with a count of
    // -1, which no item has, so the first draw always uploads.
    if (it.lampCount == boundLampCount &&
        std::equal(it.lamps.begin(), it.lamps.begin() + it.lampCount, boundLamps.begin()))
        return;
    boundLampCount = it.lampCount;
    boundLamps = it.lamps;
    glUniform1i(p[uPointCount], it.lampCount);
    if (it.lampCount == 0) return;
    std::array<Vec4, kMaxPointLights> pos{};
    std::array<Vec3, kMaxPointLights> color{};
    for (int k = 0; k < it.lampCount; ++k) {
        pos[static_cast<size_t>(k)] = lampPos[it.lamps[static_cast<size_t>(k)]];
        color[static_cast<size_t>(k)] = lampColor[it.lamps[static_cast<size_t>(k)]];
    }
    glUniform4fv(p[uPointPos], it.lampCount, glm::value_ptr(pos[0]));
    glUniform3fv(p[uPointColor], it.lampCount, glm::value_ptr(color[0]));
}

// Draws one camera into the framebuffer bound on entry, w by h pixels. The camera's rect holds
// fractions: x = 0.5 and width 0.5 of 1280 pixels start at 640 and span 640. The item lists, lamps
// and shadow map are prepared before the first clear.
void Renderer::Impl::drawView(World& world, Camera& cam, int w, int h) {
    int vx = static_cast<int>(cam.rect.x * w), vy = static_cast<int>(cam.rect.y * h);
    // At least one pixel each way, so the aspect ratio below never divides by zero.
    int vw = std::max(1, static_cast<int>(cam.rect.z * w)),
        vh = std::max(1, static_cast<int>(cam.rect.w * h));
    auto* reg = RenderRegistry::of(world);
    RenderSettings defaults;  // a scene without settings gets the default sky and no fog
    const RenderSettings* rs = nullptr;
    Light* light = nullptr;
    if (reg) {
        // The first active settings win, and so does the first active light below; others are
        // ignored.
        for (RenderSettings* s : reg->settings)
            if (s->isActiveAndEnabled()) {
                rs = s;
                break;
            }
        for (Light* l : reg->lights)
            if (l->isActiveAndEnabled()) {
                light = l;
                break;
            }
    }
    const RenderSettings& env = rs ? *rs : defaults;
    float aspect = static_cast<float>(vw) / vh;
    glm::mat4 view = cam.viewMatrix();
    glm::mat4 proj = cam.projectionMatrix(aspect);
    glm::mat4 vp = proj * view;
    Vec3 camPos = cam.transform().position();
    // The shader gets the direction towards the light, hence the minus. Without a light the
    // direction is straight up and the sun black.
    Vec3 toLight = light ? -glm::normalize(light->direction()) : Vec3(0, 1, 0);
    Color sun = light ? Color{light->color.r * light->intensity, light->color.g * light->intensity,
                              light->color.b * light->intensity, 1}
                      : Color{0, 0, 0, 1};

    // Pixels covered by one unit of size at distance one. At 1080 pixels high and a 60 degree view
    // this is 540 / tan(30°), about 935, so an object 0.1 across at distance 100 covers about 0.94
    // pixels.
    focalPx = static_cast<float>(vh) * 0.5f /
              std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    collect(world, cam, vp);
    // The view's lamps, nearest the camera first; then each draw's own few.
    lampPos.clear();
    lampColor.clear();
    if (reg) {
        // Sorted by the distance to the edge of a lamp's reach, negative when the camera is within
        // it. A lamp 12 away with range 10 scores 2 and goes before one 5 away with range 1, which
        // scores 4.
        std::vector<std::pair<float, const PointLight*>> near;
        for (const PointLight* l : reg->pointLights)
            if (l->isActiveAndEnabled() && l->range > 0 && l->intensity > 0)
                near.push_back({glm::length(l->transform().position() - camPos) - l->range, l});
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [d, l] : near) {
            if (static_cast<int>(lampPos.size()) == kMaxViewLamps) break;
            lampPos.push_back(Vec4(l->transform().position(), l->range));
            lampColor.push_back(linear(l->color) * l->intensity);
        }
    }
    if (!lampPos.empty())
        for (auto* list : {&opaque, &blended})
            for (DrawItem& it : *list)
                if (it.dist >= 0) pickLamps(it);
    GLint fbo = 0;
    // The shadow pass draws into another framebuffer, so the current one, the screen's or a camera
    // target's, is remembered and bound again.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    const bool faint = std::max({sun.r, sun.g, sun.b}) < 0.5f;
    // The pass runs only if there is a light, that light wants shadows and they are switched on.
    // If it returns false, the view is drawn without them.
    bool shadowed = light && light->shadows && shadows && shadowPass(world, cam, aspect, toLight, faint);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fbo));

    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor box, which keeps this camera from wiping
    // the others' parts of the screen.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // Clearing the depth buffer also obeys the depth mask, so writing must be on before the
    // clears.
    glDepthMask(GL_TRUE);
    bool skyLast = false;
    switch (cam.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Sky:
            // The colour is left uncleared, since the sky later covers each pixel that no opaque
            // item has filled.
            glClear(GL_DEPTH_BUFFER_BIT);
            skyLast = true;
            break;
        // Keeps the colours already there, so this camera draws on top of an earlier one's
        // picture.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // The height of the highest visible water, read from its model matrix's translation. The start
    // value means no water, and the -1e8 test below leaves room for float rounding.
    float waterLevel = -1e9f;
    for (const auto* list : {&opaque, &blended})
        for (const DrawItem& it : *list)
            if (it.water && it.dist >= 0) waterLevel = std::max(waterLevel, it.model[3].y);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    bool anyWater = waterLevel > -1e8f;
    if (anyWater) setFrameUniforms(water, env, vp, camPos, toLight, sun, waterLevel, shadowed);
    // Set after the water program so that the mesh program is the current one for the first
    // drawItems call.
    setFrameUniforms(mesh, env, vp, camPos, toLight, sun, waterLevel, shadowed);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTex : 0);
    // drawItems binds textures without choosing a unit, so unit 0 must be active again.
    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    drawItems(opaque, mesh);
    if (anyWater) {
        glUseProgram(water.id);
        drawItems(opaque, water, true);
    }
    if (skyLast) drawSky(env, vp, toLight, sun);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in a target texture: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still tested against the opaque depth, but do not write their own and
    // so cannot hide one another.
    glDepthMask(GL_FALSE);
    glUseProgram(mesh.id);
    drawItems(blended, mesh);
    if (anyWater) {
        glUseProgram(water.id);
        drawItems(blended, water, true);
    }

    drawParticles(world, cam, vp);
    // The state is put back for whatever draws next, such as another camera.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Builds camera-facing quads on the CPU and draws them with one call per emitter. It relies on the
// blending, depth test and disabled depth writes that drawView has set.
void Renderer::Impl::drawParticles(World& world, Camera& cam, const glm::mat4& vp) {
    auto* reg = RenderRegistry::of(world);
    if (!reg || reg->emitters.empty()) return;
    Vec3 right = cam.transform().right(), up = cam.transform().up(), camPos = cam.transform().position();
    glUseProgram(particle.id);
    glUniformMatrix4fv(particle[uViewProj], 1, GL_FALSE, glm::value_ptr(vp));
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    for (ParticleEmitter* e : reg->emitters) {
        if (!e->isActiveAndEnabled() || e->particles().empty()) continue;
        pVerts.clear();
        bool streak = e->kind == ParticleKind::Rain || e->kind == ParticleKind::Wind;
        for (const Particle& p : e->particles()) {
            Color c = e->colorAt(p);
            float s = p.size * 0.5f;
            Vec3 ax = right * s, ay = up * s;
            // A particle that hardly moves has no usable direction, and normalising a zero vector
            // gives NaN, so it stays a plain square.
            if (streak && glm::length(p.velocity) > 1e-4f) {
                // Stretched along the motion, thin across it, facing the camera.
                Vec3 v = glm::normalize(p.velocity);
                Vec3 side = glm::cross(v, camPos - p.position);
                // The cross product vanishes when the particle moves straight along the line of
                // sight; the camera's right then serves as the side.
                side = glm::length(side) > 1e-6f ? glm::normalize(side) : right;
                // Half extents: a particle of size 0.2 has s = 0.1 and becomes a streak 0.03 wide
                // and 0.4 long.
                ax = side * (s * 0.15f);
                ay = v * (s * 2.0f);
            }
            // Corners run round the quad from the lower left, so indices 0, 1, 2 and 0, 2, 3 form
            // its two triangles, six vertices per particle.
            Vec3 q[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay,
                         p.position - ax + ay};
            Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i : {0, 1, 2, 0, 2, 3})
                pVerts.push_back({q[i].x, q[i].y, q[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
        }
        glUniform1i(particle[uKind], static_cast<int>(e->kind));
        // Giving the buffer new storage for each emitter lets the driver keep the old data for
        // draws still in progress instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pVerts.size() * sizeof(ParticleVertex)),
                     pVerts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pVerts.size()));
    }
}

}  // namespace mw
