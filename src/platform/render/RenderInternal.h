#pragma once

// Inside the GL renderer: programs with their uniform locations looked up once after linking,
// GPU copies of textures and models, and the renderer's state shared by its passes
// (Shaders.cpp, ScenePass.cpp, ShadowPass.cpp, UiPainter.cpp, Capture.cpp, Renderer.cpp).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <array>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/DynamicResolution.h"
#include "platform/render/Font.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"

namespace mw {

class Camera;
class MeshRenderer;
class RenderSettings;
class Light;

namespace gl {

// Every uniform any program uses; a program that lacks one gets -1 there.
enum Uniform {
    uViewProj,
    uModel,
    uNormalMat,
    uSkinned,
    uJoints,
    uLightViewProj,
    uTime,
    uWater,
    uColor,
    uTex,
    uUseTex,
    uUnlit,
    uLightDir,
    uLightColor,
    uAmbient,
    uSkyTop,
    uSkyBottom,
    uCamPos,
    uFogColor,
    uFogParams,
    uShadowMap,
    uShadowOn,
    uShadowTexel,
    uWaterLevel,
    uInvViewProj,
    uTop,
    uHorizon,
    uBottom,
    uSunDir,
    uSunColor,
    uKind,
    uScreen,
    uPointCount,
    uPointPos,
    uPointColor,
    uShadowTaps,
    kUniformCount
};

struct Program {
    GLuint id = 0;
    std::array<GLint, kUniformCount> loc{};
    GLint operator[](Uniform u) const { return loc[u]; }
};

// Compiles and links, then caches every uniform location. False with a reason on failure.
// `defines` go after the #version line ("#define WATER\n" makes the water variant).
bool build(Program& p, const char* vs, const char* fs, std::string& error, const char* defines = "");

extern const char* const kMeshVs;
extern const char* const kMeshFs;
extern const char* const kDepthFs;
extern const char* const kSkyVs;
extern const char* const kSkyFs;
extern const char* const kParticleVs;
extern const char* const kParticleFs;
extern const char* const kUiVs;
extern const char* const kUiFs;

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    uint64_t revision = ~0ull;
    int w = 0;  // the width it was sent at (less than the picture's when shown smaller)
};

struct Target {
    std::weak_ptr<Texture> owner;
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
};

// A model's primitives in one vertex and one index buffer.
struct GpuModel {
    std::weak_ptr<Model> owner;
    GLuint vao = 0, vbo = 0, ebo = 0;
    struct Range {
        GLsizei count;
        size_t offset;  // bytes into the index buffer
    };
    std::vector<std::vector<Range>> meshes;  // [mesh][primitive]
};

struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
};

struct ParticleVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

// Renderers of built-in meshes that stand still, merged into one vertex buffer per material,
// shadow casting and cell of the world: the world and the level props draw in a few dozen
// calls instead of thousands, and each cell is still culled on its own.
struct BatchVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color;  // the material's colour times the tint, baked in
};

struct StaticBatch {
    struct Key {
        const Material* material;
        bool castShadows;
        int cx, cz;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.material);
            h = h * 31 + static_cast<size_t>(k.castShadows);
            h = h * 1000003 + static_cast<size_t>(k.cx * 7919 + k.cz);
            return h;
        }
    };
    Key key{};
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
    Vec3 lo{0.0f}, hi{0.0f};
    float largest = 0;         // the largest member's size, for culling by size on screen
    std::vector<int> members;  // slots
    bool dirty = false;
};

// What the batching keeps of each live renderer between frames.
struct RendererSlot {
    const MeshRenderer* r = nullptr;  // identity only: read through the registry's pointer
    uint64_t stamp = 0;
    Color color{};
    const Material* material = nullptr;
    const void* shape = nullptr;  // the model, or null for a built-in mesh
    int mesh = 0;
    bool castShadows = true;
    int still = 0;       // passes without a change
    bool mover = false;  // changed after it was merged: drawn on its own from then on
    uint64_t seen = 0;
    std::vector<int> batches;
};

// One draw of the scene pass.
struct DrawItem {
    glm::mat4 model;
    const Material* material;
    Color color;
    float dist;
    int builtin = -1;               // a built-in mesh, or
    const GpuModel* gpu = nullptr;  // a model primitive, or
    const StaticBatch* batch = nullptr;
    GpuModel::Range range{};
    int joints = -1;  // first of its joint matrices in the frame's pool; -1: not skinned
    int jointCount = 0;
    bool water = false;
    bool castShadows = true;
    bool inLightView = true;  // set by the shadow pass: casters outside the light's box are skipped
    uint8_t lampCount = 0;    // the view's lamps that reach it
    std::array<uint8_t, 4> lamps{};
    Vec3 lo{0.0f}, hi{0.0f};  // world bounds of its renderer
};

}  // namespace gl

// The six planes of a view-projection matrix (a x + b y + c z + d >= 0 inside), and whether
// a world box is at least partly inside them.
std::array<Vec4, 6> frustumPlanes(const glm::mat4& vp);
bool boxVisible(const std::array<Vec4, 6>& planes, Vec3 lo, Vec3 hi);

// Reads the bound read buffer's w x h pixels into a texture, top row first.
void readPixels(int w, int h, Texture& out);

struct Renderer::Impl : UiPainter {
    gl::Program mesh, water, depth, sky, particle, ui;
    GLuint meshVao = 0, meshVbo = 0;
    std::vector<std::pair<GLint, GLsizei>> meshRanges;  // per built-in mesh: first, count
    GLuint emptyVao = 0;
    GLuint dynVao = 0, dynVbo = 0;  // particles
    GLuint uiVao = 0, uiVbo = 0;
    GLuint white = 0;
    std::unordered_map<const Texture*, gl::GpuTexture> textures;
    std::unordered_map<const Texture*, gl::Target> targets;
    std::unordered_map<const Model*, gl::GpuModel> models;
    std::unique_ptr<Font> font;
    // Other fonts under content/fonts, by file name, loaded on first use (null: not loadable).
    std::unordered_map<std::string, std::unique_ptr<Font>> namedFonts;
    Font* current = nullptr;  // the font text() and measure() use; null: the default one
    std::vector<gl::UiVertex> uiVerts;
    std::vector<gl::ParticleVertex> pVerts;
    int screenW = 0, screenH = 0;
    GLuint uiTexBound = 0;
    bool fontTried = false;
    std::filesystem::path contentDir;

    // Anti-aliased screen: drawn into a multisampled buffer and resolved.
    int msaa = 4;
    GLuint msFbo = 0, msColor = 0, msDepth = 0;
    int msW = 0, msH = 0, msSamples = 0;
    // A lower render scale draws the scene into a smaller buffer, stretched onto the screen.
    int renderScale = 100;                          // percent, 50..100
    Renderer::FrameStats stats;                     // of the frame being drawn
    GLuint lowFbo = 0, lowColor = 0, lowDepth = 0;  // lowColor is a texture, for the FXAA pass
    int lowW = 0, lowH = 0;
    GLuint lowBuffer(int w, int h);
    // Where multisampling is off: FXAA on the way to the screen (PostPass.cpp).
    bool software = false;
    bool fxaa = false;
    gl::Program fxaaProgram;
    GLint fxaaTexel = -1, fxaaStretched = -1;
    bool buildPost(std::string& error);
    void fxaaOnto(GLuint source, int sw, int sh, int width, int height);
    // The "Auto" render scale.
    bool autoScale = false;
    DynamicResolution dynamic;
    // The sun's shadow map.
    bool shadows = true;
    int shadowSize = 1024;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowBuilt = 0;  // the map's size as made
    int shadowTaps = 4;
    // The map may serve a second frame when the camera and the light stood still since it was
    // drawn: what moves in view lags by a frame at most.
    bool shadowReuse = false;
    int64_t frameNo = 0;
    struct ShadowView {
        const Camera* cam = nullptr;
        glm::mat4 view{0.0f};
        Vec3 toLight{0.0f};
        int64_t frame = -10;
        bool reused = false;
    } shadowView;
    glm::mat4 lightViewProj{1.0f};

    // Still renderers merged (StaticBatch.cpp); the rest are drawn one by one.
    bool batching = true;
    std::vector<gl::RendererSlot> slots;
    std::vector<int> freeSlots;
    std::vector<gl::StaticBatch> batches;
    std::unordered_map<gl::StaticBatch::Key, int, gl::StaticBatch::KeyHash> batchIndex;
    std::vector<MeshRenderer*> loose;
    uint64_t batchPass = 0;
    // Sorts the registered renderers into batches and the loose list; rebuilds what changed.
    void updateBatches(World& world);
    void rebuildBatch(gl::StaticBatch& b, World& world);
    void dropBatches();

    // Pixels per metre at one metre's distance in the view being drawn, and the size on screen
    // below which a renderer is left out.
    float focalPx = 1000.0f;
    static constexpr float kMinPixels = 1.5f;

    // The frame's draws and joint matrices.
    std::vector<gl::DrawItem> opaque, blended;
    std::vector<glm::mat4> jointPool;
    float time = 0;
    // The view's lamps (xyz, range; linear colour), nearest the camera first. Each draw takes
    // up to four of them: the nearest that reach its box, found once per draw on the CPU, so a
    // pixel out of every lamp's reach pays nothing for them.
    static constexpr int kMaxPointLights = 4;
    static constexpr int kMaxViewLamps = 64;
    std::vector<Vec4> lampPos;
    std::vector<Vec3> lampColor;
    void pickLamps(gl::DrawItem& it) const;
    // Uploads an item's lamps when they differ from the last draw's.
    void useLamps(const gl::DrawItem& it, const gl::Program& p);
    std::array<uint8_t, kMaxPointLights> boundLamps{};
    int boundLampCount = -1;

    // ---- textures and models ----
    // `onScreen`: a picture of the screen UI, sent no larger than the window can show it.
    GLuint texture(const std::shared_ptr<Texture>& t, bool onScreen = false);
    const gl::GpuModel* gpuModel(const std::shared_ptr<Model>& m);
    void purge();

    // ---- UI painter (UiPainter.cpp) ----
    void flushUi();
    void useTex(GLuint t);
    void pushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
    void quad(float x, float y, float w, float h, Color c, const std::shared_ptr<Texture>& tex,
              Vec4 uv) override;
    void quadTurned(float x, float y, float w, float h, Color c, const std::shared_ptr<Texture>& tex, Vec4 uv,
                    float degrees) override;
    void radial(float x, float y, float w, float h, Color c, float amount,
                const std::shared_ptr<Texture>& tex, Vec4 uv) override;
    bool ensureFont();
    void setFont(const std::string& name) override;
    const Font* activeFont() const { return current ? current : font.get(); }
    void text(const std::string& s, float x, float y, float px, Color c) override;
    Vec2 measure(const std::string& s, float px) const override;
    void clip(float x, float y, float w, float h) override;
    void noClip() override;
    void drawUi(const std::function<void(UiPainter&, int, int)>& drawer, int w, int h);

    // ---- scene (ScenePass.cpp, ShadowPass.cpp) ----
    void drawView(World& world, Camera& cam, int w, int h);
    void collect(World& world, Camera& cam, const glm::mat4& vp);
    // Draws the items (of the water kind when `waterPass`) with program p.
    void drawItems(const std::vector<gl::DrawItem>& items, const gl::Program& p, bool waterPass = false);
    void setFrameUniforms(const gl::Program& p, const RenderSettings& env, const glm::mat4& vp, Vec3 camPos,
                          Vec3 toLight, Color sun, float waterLevel, bool shadowed);
    void drawSky(const RenderSettings& env, const glm::mat4& vp, Vec3 sunDir, Color sun);
    void drawParticles(World& world, Camera& cam, const glm::mat4& vp);
    bool shadowPass(World& world, Camera& cam, float aspect, Vec3 lightDir, bool faint);
    gl::Target& target(const std::shared_ptr<Texture>& t, int w, int h);
    // The screen's frame buffer for the scene: the multisampled one, or 0.
    GLuint sceneBuffer(int w, int h);
};

}  // namespace mw
