#include "platform/render/Renderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"

namespace mw {
namespace {

// ---- shaders: the subset shared by GLSL 3.30 and GLSL ES 3.00 (the #version line is added
// when compiling, so the same text serves a phone build) ----

const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUseTex;
uniform int uUnlit;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform vec4 uFogColor;    // a: 1 when fog is on
uniform vec3 uFogParams;   // start, end, density
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uUseTex == 1) base *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    vec3 toCam = uCamPos - vWorld;
    vec3 n = normalize(vNormal);
    // Two-sided: a face seen from behind is lit as its front.
    if (dot(n, toCam) < 0.0) n = -n;
    vec3 lit = base.rgb;
    if (uUnlit == 0) lit *= uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
    if (uFogColor.a > 0.5) {
        float d = length(toCam);
        float f = uFogParams.y > uFogParams.x ? clamp((uFogParams.y - d) / (uFogParams.y - uFogParams.x), 0.0, 1.0)
                                              : exp(-uFogParams.z * d);
        lit = mix(uFogColor.rgb, lit, f);
    }
    fragColor = vec4(lit, base.a);
}
)";

const char* kSkyVs = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(p, 0.999, 1.0);
}
)";

const char* kSkyFs = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float y = normalize(vDir).y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), 0.55))
                      : mix(uHorizon, uBottom, pow(clamp(-y, 0.0, 1.0), 0.4));
    fragColor = vec4(c, 1.0);
}
)";

const char* kParticleVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uKind;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float a = 0.0;
    if (uKind == 0 || uKind == 2) {          // rain, wind: soft streaks
        a = (1.0 - abs(p.x)) * (1.0 - p.y * p.y);
    } else if (uKind == 4) {                 // hearts
        vec2 q = vec2(p.x * 1.2, p.y * 1.2 + 0.3);
        float h = q.x * q.x + pow(q.y - sqrt(abs(q.x)) * 0.8, 2.0);
        a = 1.0 - smoothstep(0.55, 0.65, h);
    } else if (uKind == 5) {                 // bursts: a bright core with a glow
        float r = length(p);
        a = clamp(1.0 - r, 0.0, 1.0);
        a = a * a + (1.0 - smoothstep(0.0, 0.25, r));
    } else {                                 // snow, splashes: round drops
        a = 1.0 - smoothstep(0.7, 1.0, length(p));
    }
    if (a <= 0.01) discard;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(a, 0.0, 1.0));
}
)";

const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
)";

std::string versionLine() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (v && std::string(v).find("OpenGL ES") != std::string::npos)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

GLuint compile(GLenum type, const char* src, std::string& error) {
    std::string text = versionLine() + src;
    const char* p = text.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint okv = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okv);
    if (!okv) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint program(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint okv = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &okv);
    if (!okv) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locs;
    GLint loc(const char* name) {
        auto it = locs.find(name);
        if (it != locs.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locs.emplace(name, l);
        return l;
    }
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    uint64_t revision = ~0ull;
};

struct Target {
    std::weak_ptr<Texture> owner;
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
};

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

struct ParticleVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

}  // namespace

struct Renderer::Impl : UiPainter {
    Program mesh, sky, particle, ui;
    GLuint meshVao = 0, meshVbo = 0;
    std::vector<std::pair<GLint, GLsizei>> meshRanges;  // per built-in mesh: first, count
    GLuint emptyVao = 0;
    GLuint dynVao = 0, dynVbo = 0;  // particles
    GLuint uiVao = 0, uiVbo = 0;
    GLuint white = 0;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const Texture*, Target> targets;
    std::unique_ptr<Font> font;
    GLuint fontTex = 0;
    std::vector<UiVertex> uiVerts;
    std::vector<ParticleVertex> pVerts;
    int screenW = 0, screenH = 0;
    GLuint uiTexBound = 0;
    bool fontTried = false;
    std::filesystem::path contentDir;

    // ---- textures ----
    GLuint texture(const std::shared_ptr<Texture>& t) {
        if (!t || t->width <= 0 || t->height <= 0 ||
            t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4)
            return white;
        GpuTexture& g = textures[t.get()];
        // A new texture at the address of a dead one must not inherit its pixels.
        if (g.owner.expired()) g.revision = ~0ull;
        g.owner = t;
        if (!g.id) glGenTextures(1, &g.id);
        if (g.revision != t->revision) {
            glBindTexture(GL_TEXTURE_2D, g.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t->rgba.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            g.revision = t->revision;
        }
        return g.id;
    }

    // GL objects of textures that no one holds any more.
    void purge() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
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
    }

    // ---- UI painter ----
    void flushUi() {
        if (uiVerts.empty()) return;
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVerts.size() * sizeof(UiVertex)),
                     uiVerts.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, uiTexBound);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVerts.size()));
        uiVerts.clear();
    }
    void useTex(GLuint t) {
        if (t != uiTexBound) {
            flushUi();
            uiTexBound = t;
        }
    }
    void pushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c) {
        UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
            d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
        uiVerts.insert(uiVerts.end(), {a, b, d, a, d, e});
    }
    void quad(float x, float y, float w, float h, Color c, const std::shared_ptr<Texture>& tex,
              Vec4 uv) override {
        if (c.a <= 0.0f || w <= 0 || h <= 0) return;
        useTex(tex ? texture(tex) : white);
        // uv is top-left based; y here grows upwards.
        pushQuad(x, y, x + w, y + h, uv.x, uv.y + uv.w, uv.x + uv.z, uv.y, c);
    }
    void radial(float x, float y, float w, float h, Color c, float amount,
                const std::shared_ptr<Texture>& tex, Vec4 uv) override {
        if (c.a <= 0.0f || amount <= 0.0f) return;
        useTex(tex ? texture(tex) : white);
        const int segs = std::max(2, static_cast<int>(48 * amount));
        Vec2 ctr{x + w / 2, y + h / 2};
        auto at = [&](float t) {
            // From the top, clockwise.
            float a = kPi / 2 - 2 * kPi * amount * t;
            return Vec2{ctr.x + std::cos(a) * w, ctr.y + std::sin(a) * h};
        };
        auto uvOf = [&](Vec2 p) {
            float s = std::clamp((p.x - x) / w, 0.0f, 1.0f), t = std::clamp((p.y - y) / h, 0.0f, 1.0f);
            return Vec2{uv.x + s * uv.z, uv.y + (1 - t) * uv.w};
        };
        for (int i = 0; i < segs; ++i) {
            Vec2 p0 = glm::clamp(at(float(i) / segs), Vec2{x, y}, Vec2{x + w, y + h});
            Vec2 p1 = glm::clamp(at(float(i + 1) / segs), Vec2{x, y}, Vec2{x + w, y + h});
            for (Vec2 p : {ctr, p0, p1}) {
                Vec2 t = uvOf(p);
                uiVerts.push_back({p.x, p.y, t.x, t.y, c.r, c.g, c.b, c.a});
            }
        }
    }
    bool ensureFont() {
        if (!fontTried) {
            fontTried = true;
            std::string err;
            font = Font::load(contentDir / "fonts" / "DejaVuSans.ttf", 64.0f, err);
            if (!font) logWarning("UI text is not drawn: " + err);
        }
        return font != nullptr;
    }
    void text(const std::string& s, float x, float y, float px, Color c) override {
        if (c.a <= 0.0f || px <= 0 || !ensureFont()) return;
        useTex(texture(font->atlas()));
        float k = px / font->bakeSize();
        float penX = x, top = y + px;
        // Lines are px apart; the baked ascent sits a little under the line's top.
        for (uint32_t cp : Font::decodeUtf8(s)) {
            if (cp == '\n') {
                penX = x;
                top -= px;
                continue;
            }
            const Font::Glyph* g = font->glyph(cp);
            if (!g) continue;
            if (g->x1 > g->x0)
                pushQuad(penX + g->x0 * k, top - g->y1 * k, penX + g->x1 * k, top - g->y0 * k, g->u0, g->v1,
                         g->u1, g->v0, c);
            penX += g->advance * k;
        }
    }
    Vec2 measure(const std::string& s, float px) const override {
        if (!font) const_cast<Impl*>(this)->ensureFont();
        return font ? font->measure(s, px) : Vec2{0.0f};
    }
    void clip(float x, float y, float w, float h) override {
        flushUi();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(std::max(w, 0.0f)),
                  static_cast<GLsizei>(std::max(h, 0.0f)));
    }
    void noClip() override {
        flushUi();
        glDisable(GL_SCISSOR_TEST);
    }

    // ---- scene ----
    void drawView(World& world, Camera& cam, int w, int h);
    void drawParticles(World& world, Camera& cam, const glm::mat4& vp);
    Target& target(const std::shared_ptr<Texture>& t, int w, int h);
};

namespace {
std::vector<MeshVertex> allBuiltins(std::vector<std::pair<GLint, GLsizei>>& ranges) {
    std::vector<MeshVertex> all;
    for (int i = 0; i < static_cast<int>(mwEnumNames(BuiltinMesh{}).size()); ++i) {
        const Mesh& m = Mesh::builtin(static_cast<BuiltinMesh>(i));
        ranges.emplace_back(static_cast<GLint>(all.size()), static_cast<GLsizei>(m.vertices.size()));
        all.insert(all.end(), m.vertices.begin(), m.vertices.end());
    }
    return all;
}
}  // namespace

Renderer::Renderer(World& world) : impl_(std::make_unique<Impl>()), world_(world) {
    if (!glGetString(GL_VERSION)) {
        error_ = "no current GL context";
        return;
    }
    Impl& m = *impl_;
    m.contentDir = world.contentDir;
    struct {
        Program* p;
        const char *vs, *fs;
    } progs[] = {{&m.mesh, kMeshVs, kMeshFs},
                 {&m.sky, kSkyVs, kSkyFs},
                 {&m.particle, kParticleVs, kParticleFs},
                 {&m.ui, kUiVs, kUiFs}};
    for (auto& p : progs) {
        p.p->id = program(p.vs, p.fs, error_);
        if (!p.p->id) {
            logError("renderer: " + error_);
            return;
        }
    }
    auto verts = allBuiltins(m.meshRanges);
    glGenVertexArrays(1, &m.meshVao);
    glBindVertexArray(m.meshVao);
    glGenBuffers(1, &m.meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.meshVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));

    glGenVertexArrays(1, &m.emptyVao);

    glGenVertexArrays(1, &m.dynVao);
    glBindVertexArray(m.dynVao);
    glGenBuffers(1, &m.dynVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.dynVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<void*>(5 * sizeof(float)));

    glGenVertexArrays(1, &m.uiVao);
    glBindVertexArray(m.uiVao);
    glGenBuffers(1, &m.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.white);
    glBindTexture(GL_TEXTURE_2D, m.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    ok_ = glGetError() == GL_NO_ERROR;
    if (!ok_) error_ = "GL error while setting up the renderer";
}

Renderer::~Renderer() {
    if (!glGetString(GL_VERSION)) return;  // the context is gone; so are its objects
    Impl& m = *impl_;
    for (auto& [k, t] : m.textures)
        glDeleteTextures(1, &t.id);
    for (auto& [k, t] : m.targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    glDeleteTextures(1, &m.white);
    GLuint bufs[] = {m.meshVbo, m.dynVbo, m.uiVbo};
    glDeleteBuffers(3, bufs);
    GLuint vaos[] = {m.meshVao, m.emptyVao, m.dynVao, m.uiVao};
    glDeleteVertexArrays(4, vaos);
    for (Program* p : {&m.mesh, &m.sky, &m.particle, &m.ui})
        glDeleteProgram(p->id);
}

std::string Renderer::glInfo() const {
    auto s = [](GLenum e) {
        const char* v = reinterpret_cast<const char*>(glGetString(e));
        return std::string(v ? v : "?");
    };
    return s(GL_RENDERER) + " / " + s(GL_VERSION);
}

Target& Renderer::Impl::target(const std::shared_ptr<Texture>& t, int w, int h) {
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

void Renderer::Impl::drawView(World& world, Camera& cam, int w, int h) {
    int vx = static_cast<int>(cam.rect.x * w), vy = static_cast<int>(cam.rect.y * h);
    int vw = std::max(1, static_cast<int>(cam.rect.z * w)),
        vh = std::max(1, static_cast<int>(cam.rect.w * h));
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);

    RenderSettings* rs = nullptr;
    for (RenderSettings* s : world.findObjectsOfType<RenderSettings>())
        if (s->enabled()) {
            rs = s;
            break;
        }
    RenderSettings defaults;  // a scene without settings gets the default sky and no fog

    const RenderSettings& env = rs ? *rs : defaults;
    glm::mat4 view = cam.viewMatrix();
    glm::mat4 proj = cam.projectionMatrix(static_cast<float>(vw) / vh);
    glm::mat4 vp = proj * view;

    switch (cam.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Sky: {
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(sky.id);
            glm::mat4 inv = glm::inverse(vp);
            glUniformMatrix4fv(sky.loc("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
            glUniform3f(sky.loc("uTop"), env.skyTop.r, env.skyTop.g, env.skyTop.b);
            glUniform3f(sky.loc("uHorizon"), env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
            glUniform3f(sky.loc("uBottom"), env.skyBottom.r, env.skyBottom.g, env.skyBottom.b);
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // Meshes: opaque ones first, then see-through ones from back to front.
    struct Item {
        glm::mat4 model;
        const Material* material;
        Color color;
        BuiltinMesh mesh;
        float dist;
    };
    std::vector<Item> opaque, blended;
    Vec3 camPos = cam.transform().position();
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        glm::mat4 m = r->transform().localToWorldMatrix();
        auto add = [&](const glm::mat4& model, const Material* mat, BuiltinMesh kind) {
            Color mc = mat ? mat->color : Color::white;
            Color c{mc.r * r->tint.r, mc.g * r->tint.g, mc.b * r->tint.b, mc.a * r->tint.a};
            if (c.a <= 0.0f) return;
            Item it{model, mat, c, kind, glm::length(Vec3(model[3]) - camPos)};
            (c.a < 0.999f ? blended : opaque).push_back(it);
        };
        if (r->model) {
            for (const auto& part : r->model->parts)
                add(m * part.local, part.material ? part.material.get() : r->material.get(), part.mesh);
        } else {
            add(m, r->material.get(), r->mesh);
        }
    }
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.dist > b.dist; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glUseProgram(mesh.id);
    glUniformMatrix4fv(mesh.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3f(mesh.loc("uCamPos"), camPos.x, camPos.y, camPos.z);
    Light* light = nullptr;
    for (Light* l : world.findObjectsOfType<Light>())
        if (l->enabled()) {
            light = l;
            break;
        }
    if (light) {
        Vec3 d = -glm::normalize(light->direction());
        glUniform3f(mesh.loc("uLightDir"), d.x, d.y, d.z);
        glUniform3f(mesh.loc("uLightColor"), light->color.r * light->intensity,
                    light->color.g * light->intensity, light->color.b * light->intensity);
    } else {
        glUniform3f(mesh.loc("uLightDir"), 0, 1, 0);
        glUniform3f(mesh.loc("uLightColor"), 0, 0, 0);
    }
    glUniform3f(mesh.loc("uAmbient"), env.ambient.r, env.ambient.g, env.ambient.b);
    glUniform4f(mesh.loc("uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fog ? 1.0f : 0.0f);
    glUniform3f(mesh.loc("uFogParams"), env.fogStart, env.fogEnd, env.fogDensity);
    glUniform1i(mesh.loc("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(meshVao);
    auto drawItem = [&](const Item& it) {
        glUniformMatrix4fv(mesh.loc("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(mesh.loc("uNormalMat"), 1, GL_FALSE, glm::value_ptr(nm));
        glUniform4f(mesh.loc("uColor"), it.color.r, it.color.g, it.color.b, it.color.a);
        const auto& tex = it.material ? it.material->mainTexture() : nullptr;
        glUniform1i(mesh.loc("uUseTex"), tex ? 1 : 0);
        if (tex) glBindTexture(GL_TEXTURE_2D, texture(tex));
        glUniform1i(mesh.loc("uUnlit"), it.material && it.material->unlit ? 1 : 0);
        auto [first, count] = meshRanges[static_cast<size_t>(it.mesh) % meshRanges.size()];
        glDrawArrays(GL_TRIANGLES, first, count);
    };
    glDisable(GL_BLEND);
    for (const Item& it : opaque)
        drawItem(it);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : blended)
        drawItem(it);

    drawParticles(world, cam, vp);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Impl::drawParticles(World& world, Camera& cam, const glm::mat4& vp) {
    Vec3 right = cam.transform().right(), up = cam.transform().up(), camPos = cam.transform().position();
    glUseProgram(particle.id);
    glUniformMatrix4fv(particle.loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glBindVertexArray(dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
    for (ParticleEmitter* e : world.findObjectsOfType<ParticleEmitter>()) {
        if (!e->enabled() || e->particles().empty()) continue;
        pVerts.clear();
        bool streak = e->kind == ParticleKind::Rain || e->kind == ParticleKind::Wind;
        for (const Particle& p : e->particles()) {
            Color c = e->colorAt(p);
            float s = p.size * 0.5f;
            Vec3 ax = right * s, ay = up * s;
            if (streak && glm::length(p.velocity) > 1e-4f) {
                // Stretched along the motion, thin across it, facing the camera.
                Vec3 v = glm::normalize(p.velocity);
                Vec3 side = glm::cross(v, camPos - p.position);
                side = glm::length(side) > 1e-6f ? glm::normalize(side) : right;
                ax = side * (s * 0.15f);
                ay = v * (s * 2.0f);
            }
            Vec3 q[4] = {p.position - ax - ay, p.position + ax - ay, p.position + ax + ay,
                         p.position - ax + ay};
            Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i : {0, 1, 2, 0, 2, 3})
                pVerts.push_back({q[i].x, q[i].y, q[i].z, uv[i].x, uv[i].y, c.r, c.g, c.b, c.a});
        }
        glUniform1i(particle.loc("uKind"), static_cast<int>(e->kind));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pVerts.size() * sizeof(ParticleVertex)),
                     pVerts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pVerts.size()));
    }
}

namespace {
std::vector<Camera*> camerasByDepth(World& world) {
    auto cams = world.findObjectsOfType<Camera>();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

void readPixels(int w, int h, Texture& out) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL rows start at the bottom; textures start at the top.
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = px.data() + y * row;
        uint8_t* b = px.data() + (h - 1 - y) * row;
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
    out.setPixels(w, h, std::move(px));
}
}  // namespace

bool Renderer::renderCamera(Camera& cam) {
    if (!ok_ || !cam.targetTexture) return false;
    Texture& t = *cam.targetTexture;
    // A target without a size takes the screen's.
    int w = t.width > 0 ? t.width : Screen::width(), h = t.height > 0 ? t.height : Screen::height();
    Target& tg = impl_->target(cam.targetTexture, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, tg.fbo);
    impl_->drawView(world_, cam, w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, tg.fbo);
    readPixels(w, h, t);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void Renderer::render() {
    drawFrame(Screen::width(), Screen::height());
}

void Renderer::drawFrame(int width, int height) {
    if (!ok_ || width <= 0 || height <= 0) return;
    Impl& m = *impl_;
    auto cams = camerasByDepth(world_);
    // Off-screen cameras first, so the screen can show what they drew this frame.
    for (Camera* c : cams) {
        if (!c->targetTexture || !(c->enabled() || c->renderRequested())) continue;
        renderCamera(*c);
        c->clearRenderRequest();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* c : cams) {
        if (c->targetTexture || !(c->enabled() || c->renderRequested())) continue;
        m.drawView(world_, *c, width, height);
        c->clearRenderRequest();
    }

    if (drawUi && uiDrawer) {
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(m.ui.id);
        glUniform2f(m.ui.loc("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(m.ui.loc("uTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        m.uiTexBound = m.white;
        m.screenW = width;
        m.screenH = height;
        uiDrawer(m, width, height);
        m.flushUi();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }
    m.purge();
    frameW_ = width;
    frameH_ = height;
    ++framesDrawn_;
}

bool Renderer::captureFrame(Texture& out) {
    if (!ok_ || frameW_ <= 0 || frameH_ <= 0) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    readPixels(frameW_, frameH_, out);
    // The screen has no use for alpha; a capture is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4)
        out.rgba[i] = 255;
    return true;
}

namespace capture {
bool screen(Texture& out) {
    World* w = World::currentOrNull();
    Renderer* r = w ? Renderer::of(*w) : nullptr;
    return r && r->captureFrame(out);
}

std::vector<uint8_t> toRgb(const Texture& t) {
    std::vector<uint8_t> out;
    size_t n = static_cast<size_t>(t.width) * t.height;
    if (t.rgba.size() < n * 4) return out;
    out.resize(n * 3);
    for (size_t i = 0; i < n; ++i) {
        out[i * 3] = t.rgba[i * 4];
        out[i * 3 + 1] = t.rgba[i * 4 + 1];
        out[i * 3 + 2] = t.rgba[i * 4 + 2];
    }
    return out;
}

std::vector<uint8_t> renderCameraRgb(Camera& cam, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    auto keep = cam.targetTexture;
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    cam.targetTexture = t;
    bool drawn = cam.render();
    cam.targetTexture = keep;
    return drawn ? toRgb(*t) : std::vector<uint8_t>{};
}
}  // namespace capture

}  // namespace mw
