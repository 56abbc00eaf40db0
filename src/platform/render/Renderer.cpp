/*
 * Owns the renderer's GL objects and runs its frames. The constructor builds the programs and
 * shared buffers and sets ok_, without which renderCamera() and drawFrame() do nothing. During a
 * frame, textures, font atlases and models are uploaded on first use into maps keyed by address.
 * drawFrame() draws the off-screen cameras first, then the screen's cameras into a multisampled
 * buffer, a smaller one or the screen itself; it then resolves, stretches or smooths the result
 * and lays the UI on top. Last comes purge(), which frees the copies whose owners have died. The
 * work needs the GL context to be current.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageDecode.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderRegistry.h"

namespace mw {

using namespace gl;

namespace {
// Joins the built-in meshes in enum order, so ranges[i] is the first vertex and vertex count of
// BuiltinMesh i. Two meshes of 36 and 6 vertices give {0, 36} and {36, 6}. The ranges are
// appended, so the list must come in empty for the indices to match the enum.
std::vector<MeshVertex> allBuiltins(std::vector<std::pair<GLint, GLsizei>>& ranges) {
    std::vector<MeshVertex> all;
    for (int i = 0; i < static_cast<int>(mwEnumNames(BuiltinMesh{}).size()); ++i) {
        const Mesh& m = Mesh::builtin(static_cast<BuiltinMesh>(i));
        ranges.emplace_back(static_cast<GLint>(all.size()), static_cast<GLsizei>(m.vertices.size()));
        all.insert(all.end(), m.vertices.begin(), m.vertices.end());
    }
    return all;
}

// The pointer is recorded in the bound vertex array and reads from the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound before the call. The offset is in bytes,
// passed as a pointer because the GL signature asks for one.
void attrib(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Takes the variable only when the whole of it is a number from 0 to 16384: "4x", "-1", "20000"
// and an empty value give the fallback.
int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == 0 && n >= 0 && n <= 16384 ? static_cast<int>(n) : fallback;
}
}  // namespace

// Each early return leaves a reason in error_ and skips the line that sets ok_ from the GL error
// state.
Renderer::Renderer(World& world) : impl_(std::make_unique<Impl>()), world_(world) {
    // glGetString() gives null when no context is current, and no other GL call may be made then.
    if (!glGetString(GL_VERSION)) {
        error_ = "no current GL context";
        return;
    }
    Impl& m = *impl_;
    m.contentDir = world.contentDir;
    // Anti-aliasing, shadows and the shadow map's size can be set from the environment
    // (MW_MSAA=0 or 4, MW_FXAA=1 where multisampling is off, MW_SHADOWS=0 turns the sun's
    // shadows off).
    // On Mesa's software rasteriser 4x multisampling costs two to three times the CPU of a frame,
    // so it starts off there; a GPU gets it by default.
    const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    bool software = gpu && (std::strstr(gpu, "llvmpipe") || std::strstr(gpu, "softpipe"));
    m.software = software;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // fontTexture() chooses its upload format by this: one swizzled channel, or RGBA.
    m.swizzle = !(version && std::strstr(version, "WebGL"));
    m.msaa = envInt("MW_MSAA", software ? 0 : 4);
    m.fxaa = envInt("MW_FXAA", 0) != 0;
    m.shadows = envInt("MW_SHADOWS", 1) != 0;
    // 100 becomes 256 and 8192 becomes 4096, but 20000 is refused by envInt() and gives the
    // default of 1024.
    m.shadowSize = std::clamp(envInt("MW_SHADOW_SIZE", 1024), 256, 4096);
    // On a software renderer a still camera redraws the shadow map every other frame only
    // (MW_SHADOW_REUSE=0 or 1 says otherwise).
    m.shadowReuse = envInt("MW_SHADOW_REUSE", software ? 1 : 0) != 0;
    // MW_BATCH=0 draws every renderer on its own (to compare).
    m.batching = envInt("MW_BATCH", 1) != 0;
    struct {
        Program* p;
        const char *vs, *fs;
        const char* defines;
    } progs[] = {{&m.mesh, kMeshVs, kMeshFs, ""},
                 {&m.water, kMeshVs, kMeshFs, "#define WATER\n"},
                 {&m.depth, kMeshVs, kDepthFs, ""},
                 {&m.sky, kSkyVs, kSkyFs, ""},
                 {&m.particle, kParticleVs, kParticleFs, ""},
                 {&m.ui, kUiVs, kUiFs, ""}};
    // Stops at the first program that fails. The ones already built keep their ids, so the
    // destructor still deletes them.
    for (auto& p : progs) {
        if (!build(*p.p, p.vs, p.fs, error_, p.defines)) {
            logError("renderer: " + error_);
            return;
        }
    }
    // One buffer serves the built-in meshes; meshRanges says which part to draw. Position, normal
    // and uv sit at locations 0, 1 and 2, the same as in gpuModel().
    auto verts = allBuiltins(m.meshRanges);
    glGenVertexArrays(1, &m.meshVao);
    glBindVertexArray(m.meshVao);
    glGenBuffers(1, &m.meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                 GL_STATIC_DRAW);
    attrib(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attrib(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attrib(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));

    // A core profile needs some vertex array bound for a draw, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &m.emptyVao);

    // The buffer has no storage yet. The attributes remember the buffer's name, not its contents,
    // so vertices can be sent later without setting them again. Offsets follow the nine floats of
    // ParticleVertex: position at 0, uv at 3, colour at 5.
    glGenVertexArrays(1, &m.dynVao);
    glBindVertexArray(m.dynVao);
    glGenBuffers(1, &m.dynVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.dynVbo);
    attrib(0, 3, sizeof(ParticleVertex), 0);
    attrib(1, 2, sizeof(ParticleVertex), 3 * sizeof(float));
    attrib(2, 4, sizeof(ParticleVertex), 5 * sizeof(float));

    // The same arrangement for the eight floats of UiVertex: position at 0, uv at 2, colour at 4.
    glGenVertexArrays(1, &m.uiVao);
    glBindVertexArray(m.uiVao);
    glGenBuffers(1, &m.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    attrib(0, 2, sizeof(UiVertex), 0);
    attrib(1, 2, sizeof(UiVertex), 2 * sizeof(float));
    attrib(2, 4, sizeof(UiVertex), 4 * sizeof(float));
    glBindVertexArray(0);

    // texture() and fontTexture() hand out this single white pixel when they have nothing to send,
    // so a caller gets a texture it can bind. It has no mipmaps, and GL's default minifying filter
    // expects them, so the filter must be set or the texture counts as incomplete.
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.white);
    glBindTexture(GL_TEXTURE_2D, m.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    world.service<RenderRegistry>();
    // GL keeps an error until it is read, so one check here covers the calls of the whole setup.
    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) error_ = "GL error while setting up the renderer";
}

// GL ignores the name 0 in its delete calls, so buffers that were never needed, or a setup that
// stopped early, require no checks here.
Renderer::~Renderer() {
    if (!glGetString(GL_VERSION)) return;  // the context is gone; so are its objects
    Impl& m = *impl_;
    for (auto& [k, t] : m.textures)
        glDeleteTextures(1, &t.id);
    for (auto& [k, id] : m.fontTextures)
        glDeleteTextures(1, &id);
    for (auto& [k, t] : m.targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& [k, g] : m.models) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
    }
    m.dropBatches();
    glDeleteFramebuffers(1, &m.lowFbo);
    glDeleteTextures(1, &m.lowColor);
    glDeleteRenderbuffers(1, &m.lowDepth);
    glDeleteFramebuffers(1, &m.msFbo);
    glDeleteRenderbuffers(1, &m.msColor);
    glDeleteRenderbuffers(1, &m.msDepth);
    glDeleteFramebuffers(1, &m.shadowFbo);
    glDeleteTextures(1, &m.shadowTex);
    glDeleteTextures(1, &m.white);
    GLuint bufs[] = {m.meshVbo, m.dynVbo, m.uiVbo};
    glDeleteBuffers(3, bufs);
    GLuint vaos[] = {m.meshVao, m.emptyVao, m.dynVao, m.uiVao};
    glDeleteVertexArrays(4, vaos);
    for (Program* p : {&m.mesh, &m.water, &m.depth, &m.sky, &m.particle, &m.ui, &m.fxaaProgram})
        glDeleteProgram(p->id);
}

// A null string from GL becomes "?", since building a std::string from null is undefined.
std::string Renderer::glInfo() const {
    auto s = [](GLenum e) {
        const char* v = reinterpret_cast<const char*>(glGetString(e));
        return std::string(v ? v : "?");
    };
    return s(GL_RENDERER) + " / " + s(GL_VERSION);
}

// Only stores the wish; the next sceneBuffer() caps it at what the driver offers. 0 and 1 both
// mean no multisampling.
void Renderer::setMsaa(int samples) {
    impl_->msaa = std::max(0, samples);
}
// Tells what the last sceneBuffer() really used, not what was asked for: 0 before the first frame,
// or when the buffer could not be made.
int Renderer::msaa() const {
    return impl_->msSamples;
}
// On a GPU this asks for both kinds, and drawFrame() uses FXAA only if there is no multisampled
// buffer. On a software rasteriser only FXAA is asked for.
void Renderer::setAntiAliasing(bool on) {
    impl_->msaa = on && !impl_->software ? 4 : 0;
    impl_->fxaa = on;
}
void Renderer::setFxaa(bool on) {
    impl_->fxaa = on;
}
bool Renderer::fxaaActive() const {
    return impl_->fxaa && impl_->msSamples == 0;
}
bool Renderer::software() const {
    return impl_->software;
}
void Renderer::setShadows(bool on) {
    impl_->shadows = on;
}
// With the auto scale on, a later reportFrameTime() may replace this value.
void Renderer::setRenderScale(int percent) {
    impl_->renderScale = std::clamp(percent, 50, 100);
}
int Renderer::renderScale() const {
    return impl_->renderScale;
}
// Only the change from off to on starts the measuring afresh, so repeated calls keep what was
// learnt. Switching off leaves the scale where it last stood.
void Renderer::setAutoRenderScale(bool on) {
    if (on && !impl_->autoScale) {
        impl_->dynamic.reset();
        impl_->renderScale = impl_->dynamic.scale();
    }
    impl_->autoScale = on;
}
// frame() must be fed each time, as it does the judging; the scale is copied only when it returns
// true.
void Renderer::reportFrameTime(double seconds) {
    if (impl_->autoScale && impl_->dynamic.frame(seconds)) impl_->renderScale = impl_->dynamic.scale();
}

// ---- GPU copies ------------------------------------------------------------------------

GLuint Renderer::Impl::texture(const std::shared_ptr<Texture>& t, Vec2 shown) {
    // Without a texture or a size there is nothing to upload, and the divisions below need a width
    // and height above zero.
    if (!t || t->width <= 0 || t->height <= 0) return white;
    GpuTexture& g = textures[t.get()];
    // A new texture at the address of a dead one must not inherit its pixels.
    if (g.owner.expired()) g.revision = ~0ull;
    g.owner = t;
    // A UI picture goes up at the size it is drawn at, not its file's: the finer mipmaps
    // would never be sampled. Drawn larger than it was sent (a tween, a bigger window), it is
    // sent again with room to grow, so a growing picture costs a few uploads, not one a frame.
    const float need =
        shown.x > 0 && shown.y > 0 ? std::min(1.0f, std::max(shown.x / t->width, shown.y / t->height)) : 1.0f;
    // need is the larger of the two ratios, so neither side is sent too small: a 512 x 256 picture
    // shown at 128 x 128 gives max(0.25, 0.5) = 0.5. A shown size of zero asks for the full
    // picture.
    const bool sent = g.id && g.revision == t->revision;
    if (sent && need <= g.scale) return g.id;
    // For the picture above, the first upload is 256 x 128. Shown later at need 0.6, it goes up
    // again at 0.9, and stays as it is until need passes 0.9. A new revision counts as not sent
    // and goes up at need itself.
    const float scale = sent ? std::min(1.0f, need * 1.5f) : need;
    const int uw = std::clamp(static_cast<int>(std::ceil(t->width * scale)), 1, t->width);
    const int uh = std::clamp(static_cast<int>(std::ceil(t->height * scale)), 1, t->height);
    // The revision is not recorded on this way out, so the next call tries again. The size check
    // keeps glTexImage2D from reading past the end of the pixels.
    if (!t->ensurePixels() || t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4) return white;
    if (!g.id) glGenTextures(1, &g.id);
    // One still growing keeps its decoded pixels until it has settled; anything else lets them
    // go as soon as it is shrunk (a backdrop's are megabytes, at a scene load's busiest).
    const bool keep = sent && scale < 1.0f;
    std::vector<uint8_t> small;
    if (uw != t->width || uh != t->height) {
        small = image::shrink(t->rgba.data(), t->width, t->height, uw, uh);
        if (!keep) t->releasePixels();
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The texture's own pixels may have been released just above, but only when small holds the
    // copy to send, so level0 points at live memory either way.
    const uint8_t* level0 = small.empty() ? t->rgba.data() : small.data();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, uw, uh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level0);
    if (software) {
        // A software rasteriser makes mipmaps by drawing them, and compiles the shaders for
        // that on the first picture: a third of a window's start. Halving here costs less.
        std::vector<uint8_t> level;
        const uint8_t* prev = level0;
        // Levels must run down to 1 x 1, or the mipmapped filter finds the texture incomplete: 5 x
        // 3 is followed by 2 x 1 and 1 x 1.
        for (int i = 1, w = uw, h = uh; w > 1 || h > 1; ++i) {
            const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
            // prev may point into level's old buffer. shrink() finishes reading it before the
            // assignment replaces that buffer, so prev must be moved on only afterwards.
            level = image::shrink(prev, w, h, nw, nh);
            prev = level.data();
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            w = nw;
            h = nh;
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    g.revision = t->revision;
    // Four bytes a pixel, and a third more for the mipmaps: 256 x 256 counts as 349525 bytes.
    g.bytes = int64_t{uw} * uh * 4 * 4 / 3;
    // Rounding up can reach the full size from a smaller scale, as 3 pixels at 0.9 do. Recording 1
    // then keeps a later, larger need from sending the same pixels again.
    g.scale = uw == t->width && uh == t->height ? 1.0f : scale;
    // The GL copy is what draws from now on; a picture from a file can decode again if
    // something reads its pixels.
    if (keep)
        g.keepPixels = kSettleFrames;
    else
        t->releasePixels();
    return g.id;
}

// A font's atlas goes up once, as one channel read as white with that alpha (where WebGL has
// no swizzle, as RGBA), its mipmaps halved here; then the font's bytes go.
GLuint Renderer::Impl::fontTexture(Font& f) {
    GLuint& id = fontTextures[&f];
    if (id) return id;
    const int w = f.atlasWidth(), h = f.atlasHeight();
    // The id is still 0 here, so a font whose atlas is not ready is tried again on the next call.
    if (w <= 0 || h <= 0 || f.coverage().size() < static_cast<size_t>(w) * h) return white;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows of one-byte pixels need not be a multiple of four long; with GL's default alignment a
    // row of 5 would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> rgba;
    // Sends one mipmap level. Without swizzle the coverage is widened to RGBA: the buffer is
    // filled with 255 first, so only each fourth byte, the alpha, has to be written.
    auto send = [&](int level, int lw, int lh, const uint8_t* a) {
        if (swizzle) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_R8, lw, lh, 0, GL_RED, GL_UNSIGNED_BYTE, a);
            return;
        }
        rgba.assign(static_cast<size_t>(lw) * lh * 4, 255);
        for (size_t i = 0, n = static_cast<size_t>(lw) * lh; i < n; ++i)
            rgba[i * 4 + 3] = a[i];
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    };
    send(0, w, h, f.coverage().data());
    std::vector<uint8_t> level;
    const uint8_t* prev = f.coverage().data();
    for (int i = 1, lw = w, lh = h; lw > 1 || lh > 1; ++i) {
        const int nw = std::max(1, lw / 2), nh = std::max(1, lh / 2);
        level = image::shrinkCoverage(prev, lw, lh, nw, nh);
        send(i, nw, nh, level.data());
        prev = level.data();
        lw = nw;
        lh = nh;
    }
    if (swizzle) {
        // One by one: OpenGL ES 3.0 has no four-at-once form.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A 1024 x 1024 atlas with its mipmaps counts as 1398101 bytes in one channel and 5592405 as
    // RGBA.
    fontBytes += int64_t{w} * h * (swizzle ? 1 : 4) * 4 / 3;
    f.releaseCoverage();
    return id;
}

// Uploads a model once and returns its entry. The pointer stays good while other models are added,
// since an unordered_map does not move its elements, but not past the purge() that erases it.
const GpuModel* Renderer::Impl::gpuModel(const std::shared_ptr<Model>& m) {
    if (!m) return nullptr;
    GpuModel& g = models[m.get()];
    if (g.vao && !g.owner.expired()) return &g;
    // The address has been used again by a new model, so the old buffers must go before the entry
    // is filled afresh.
    if (g.vao) {  // a dead model's slot
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
        g = GpuModel{};
    }
    g.owner = m;
    std::vector<Model::Vertex> verts;
    std::vector<uint32_t> idx;
    for (const auto& md : m->meshes) {
        g.meshes.emplace_back();
        for (const auto& p : md.primitives) {
            // Indices count from their own primitive's first vertex, so they are shifted by the
            // vertices already gathered: after a primitive of 100 vertices, index 5 becomes 105.
            // The range's offset is in bytes, so 150 earlier indices put it at 600.
            auto base = static_cast<uint32_t>(verts.size());
            g.meshes.back().push_back(
                {static_cast<GLsizei>(p.indices.size()), idx.size() * sizeof(uint32_t)});
            verts.insert(verts.end(), p.vertices.begin(), p.vertices.end());
            for (uint32_t i : p.indices)
                idx.push_back(base + i);
        }
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Model::Vertex)), verts.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ebo);
    // The index buffer's binding belongs to the vertex array, so it must be bound while g.vao is,
    // and must not be unbound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    using V = Model::Vertex;
    attrib(0, 3, sizeof(V), offsetof(V, position));
    attrib(1, 3, sizeof(V), offsetof(V, normal));
    attrib(2, 2, sizeof(V), offsetof(V, uv));
    attrib(3, 4, sizeof(V), offsetof(V, color));
    attrib(4, 4, sizeof(V), offsetof(V, joints));
    attrib(5, 4, sizeof(V), offsetof(V, weights));
    glBindVertexArray(0);
    return &g;
}

// GL objects of textures, targets and models that no one holds any more.
int64_t Renderer::textureBytes() const {
    // Adds up the sizes worked out at upload. Camera targets, the shadow map and the screen's
    // buffers are not in it.
    int64_t n = impl_->fontBytes;
    for (const auto& [k, t] : impl_->textures)
        n += t.bytes;
    return n;
}

// The maps hold weak pointers, so a GPU copy never keeps its texture or model alive. Deletion
// waits for this call, which drawFrame() makes once a frame with the context current.
void Renderer::Impl::purge() {
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            // Counts down the frames since the picture was last sent again; texture() restarts the
            // count whenever it grows. lock() cannot give null here, as the owner was just found
            // alive.
            if (it->second.keepPixels > 0 && --it->second.keepPixels == 0)
                it->second.owner.lock()->releasePixels();
            ++it;
        }
    }
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second.owner.expired()) {
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteRenderbuffers(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = targets.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = models.begin(); it != models.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = models.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns with the target's frame buffer bound. A change of size gives new storage to the same
// renderbuffers, so their names stay valid.
gl::Target& Renderer::Impl::target(const std::shared_ptr<Texture>& t, int w, int h) {
    Target& tg = targets[t.get()];
    tg.owner = t;
    glBindFramebuffer(GL_FRAMEBUFFER, tg.fbo);
    if (tg.fbo && tg.w == w && tg.h == h) return tg;
    if (!tg.fbo) {
        glGenFramebuffers(1, &tg.fbo);
        glGenRenderbuffers(1, &tg.color);
        glGenRenderbuffers(1, &tg.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, tg.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, tg.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, tg.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, tg.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, tg.depth);
    tg.w = w;
    tg.h = h;
    return tg;
}

// Returns 0 when there is to be no multisampling, and the caller then picks another buffer.
// msSamples is kept in step on each path, because msaa() and fxaaActive() answer from it.
GLuint Renderer::Impl::sceneBuffer(int w, int h) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int samples = std::min(msaa, static_cast<int>(maxSamples));
    if (samples < 2) {
        msSamples = 0;
        return 0;
    }
    if (msFbo && msW == w && msH == h && msSamples == samples) return msFbo;
    if (!msFbo) {
        glGenFramebuffers(1, &msFbo);
        glGenRenderbuffers(1, &msColor);
        glGenRenderbuffers(1, &msDepth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("renderer: no multisampled buffer; drawing without anti-aliasing");
        // Clearing the wish keeps later frames from trying, and logging, again.
        msaa = 0;
        msSamples = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    // Recorded only after the completeness check, so a buffer that failed is not taken for a ready
    // one.
    msW = w;
    msH = h;
    msSamples = samples;
    return msFbo;
}

// Colour goes into a texture rather than a renderbuffer because fxaaOnto() samples it; the linear
// filter and clamped edges suit that reading.
GLuint Renderer::Impl::lowBuffer(int w, int h) {
    if (lowFbo && lowW == w && lowH == h) return lowFbo;
    if (!lowFbo) {
        glGenFramebuffers(1, &lowFbo);
        glGenTextures(1, &lowColor);
        glGenRenderbuffers(1, &lowDepth);
    }
    glBindTexture(GL_TEXTURE_2D, lowColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, lowDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, lowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, lowColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, lowDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("renderer: no buffer for the render scale; drawing at full size");
        // With full scale and no FXAA the next frame has no use for this buffer, so the failure is
        // not met again each frame. The caller sees 0 and draws this frame at the screen's size.
        renderScale = 100;
        fxaa = false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    lowW = w;
    lowH = h;
    return lowFbo;
}

// ---- frames ----------------------------------------------------------------------------

bool Renderer::renderCamera(Camera& cam) {
    if (!ok_ || !cam.targetTexture) return false;
    Texture& t = *cam.targetTexture;
    // A target without a size takes the screen's.
    int w = t.width > 0 ? t.width : Screen::width(), h = t.height > 0 ? t.height : Screen::height();
    Target& tg = impl_->target(cam.targetTexture, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, tg.fbo);
    impl_->drawView(world_, cam, w, h);
    // readPixels() reads whichever read buffer is bound, so the target is bound again after
    // drawView().
    glBindFramebuffer(GL_READ_FRAMEBUFFER, tg.fbo);
    readPixels(w, h, t);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void Renderer::render() {
    drawFrame(Screen::width(), Screen::height());
}

// Draws one whole frame, then clears out and publishes its figures. With no registry or no cameras
// the screen is still cleared and the UI still drawn.
void Renderer::drawFrame(int width, int height) {
    if (!ok_ || width <= 0 || height <= 0) return;
    Impl& m = *impl_;
    m.time = static_cast<float>(world_.time());
    ++m.frameNo;
    m.screenW = width;
    m.screenH = height;
    std::vector<Camera*> cams;
    if (auto* reg = RenderRegistry::of(world_))
        for (Camera* c : reg->cameras)
            if (c->gameObject().activeInHierarchy()) cams.push_back(c);
    // Cameras of higher depth draw later, over the others; a stable sort keeps those of equal
    // depth in registry order, so they do not swap between frames.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Off-screen cameras first, so the screen can show what they drew this frame.
    for (Camera* c : cams) {
        // A disabled camera still draws when asked to, once: the request is cleared after the
        // draw.
        if (!c->targetTexture || !(c->enabled() || c->renderRequested())) continue;
        renderCamera(*c);
        c->clearRenderRequest();
    }
    // The scene's own size: the screen's, or less at a lower render scale. It is drawn into a
    // buffer of its own when it must be stretched or smoothed on the way to the screen.
    const int sw = std::max(1, width * m.renderScale / 100), sh = std::max(1, height * m.renderScale / 100);
    const bool scaled = sw != width || sh != height;
    // The multisampled buffer has the scene's size, not the screen's, because GL resolves samples
    // only between areas of equal size.
    GLuint ms = m.sceneBuffer(scaled ? sw : width, scaled ? sh : height);
    // FXAA's program is built when it is first wanted: off by default on the software
    // renderers whose start it would slow, and a program costs the driver memory.
    if (m.fxaa && !ms && !m.fxaaProgram.id) {
        std::string error;
        if (!m.buildPost(error)) {
            logError("renderer: FXAA is off: " + error);
            m.fxaa = false;
        }
    }
    // Read after the build above, which may have switched FXAA off.
    const bool fxaa = m.fxaa && !ms;
    GLuint low = scaled || fxaa ? m.lowBuffer(sw, sh) : 0;
    // The smaller buffer could not be made, so the scene falls back to the screen's size and the
    // multisampled buffer, made for the smaller one, must follow.
    if (scaled && !low && ms) ms = m.sceneBuffer(width, height);
    const int vw = low ? sw : width, vh = low ? sh : height;
    // Multisampled first, then the smaller buffer; 0 means straight onto the screen.
    GLuint scene = ms ? ms : low;
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    glViewport(0, 0, vw, vh);
    // glClear() obeys the scissor test and the depth mask, so a clip or a mask left by an earlier
    // pass would keep old pixels or depths.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* c : cams) {
        if (c->targetTexture || !(c->enabled() || c->renderRequested())) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, scene);
        m.drawView(world_, *c, vw, vh);
        c->clearRenderRequest();
    }
    if (scene && scene != low && low) {
        // Samples resolve at their own size; the stretch comes after.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, low);
        glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        scene = low;
    }
    if (scene && scene == low && fxaa) {
        m.fxaaOnto(m.lowColor, vw, vh, width, height);
    } else if (scene) {
        // Onto the screen; the UI goes on top, sharp as it is.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Only the smaller buffer may need stretching, hence the linear filter; a multisampled
        // source arrives here at the screen's own size.
        glBlitFramebuffer(0, 0, vw, vh, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          scene == low ? GL_LINEAR : GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (drawUi && uiDrawer && !skipUiOnce_) m.drawUi(uiDrawer, width, height);
    // The skip holds for one frame only, whether or not there was a UI to draw.
    skipUiOnce_ = false;
    // Must come after the last draw, since draw items point at entries of the models map.
    m.purge();
    // Copied out once the frame is finished, then zeroed, so lastStats_ never holds a half-counted
    // frame.
    lastStats_ = m.stats;
    m.stats = {};
    frameW_ = width;
    frameH_ = height;
    ++framesDrawn_;
}

}  // namespace mw
