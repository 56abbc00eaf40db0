// Shader texts in the subset shared by GLSL 3.30 and GLSL ES 3.00 (the #version line is added
// when compiling, so the same text serves a phone build).
#include <string>

#include "platform/render/RenderInternal.h"

namespace mw::gl {

// Lighting happens in linear light: colours and textures are sRGB, decoded on the way in and
// encoded on the way out.
const char* const kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform int uSkinned;
uniform mat4 uJoints[64];
uniform mat4 uLightViewProj;
uniform float uTime;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 w;
    vec3 n;
    if (uSkinned == 1) {
        mat4 s = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                 aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
        w = s * vec4(aPos, 1.0);
        n = mat3(s) * aNormal;
    } else {
        w = uModel * vec4(aPos, 1.0);
        n = uNormalMat * aNormal;
    }
#ifdef WATER
    {
        // Gentle swell: two crossing waves, a few centimetres high.
        float a = w.x * 0.35 + uTime * 0.9, b = w.z * 0.27 - uTime * 0.7;
        w.y += 0.04 * sin(a) + 0.03 * sin(b);
        n = normalize(vec3(-0.014 * cos(a), 1.0, -0.008 * cos(b)));
    }
#endif
    vWorld = w.xyz;
    vNormal = n;
    vUv = aUv;
    // Colours are sRGB; light adds up in linear terms. Decoded here, once a vertex.
    vec4 c = uColor * aColor;
    vColor = vec4(c.rgb * c.rgb, c.a);
    vShadow = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// The colour passes through fixed steps: vertex tint times decoded texture, then light, then water
// or foam, then fog, with the square root last. An unlit surface skips light and foam but still
// gets fog. Linear fog needs end above start: with 20 and 100, a point 60 away keeps (100 - 60) /
// 80 = 0.5 of its colour; otherwise the density gives an exponential fall. A lamp's light ends at
// its range, and halfway there the squared falloff leaves 0.25. The loop's 4 must match the size
// of both lamp arrays.
const char* const kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
uniform sampler2D uTex;
uniform int uUseTex;
uniform int uUnlit;
uniform float uTime;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;  // colour times intensity, linear
uniform vec3 uAmbient;     // linear
uniform vec3 uSkyTop;      // linear
uniform vec3 uSkyBottom;   // linear
uniform vec3 uHorizon;     // linear
uniform vec3 uCamPos;
uniform vec4 uFogColor;    // a: 1 when fog is on
uniform vec3 uFogParams;   // start, end, density
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform float uShadowTexel;
uniform int uShadowTaps;     // 1: one filtered tap (a faint light's shadows), else four
uniform float uWaterLevel;
uniform int uPointCount;     // lamps: position and range, linear colour times intensity
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
out vec4 fragColor;
// Gamma 2 stands in for the sRGB curve (here and in the vertex shader): far cheaper on a software
// renderer, within a few levels of the real curve, and an unlit colour comes out exactly as given.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toSrgb(vec3 c) { return sqrt(max(c, vec3(0.0))); }
float shadowAt(vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 2.0 * (1.0 - clamp(dot(n, uLightDir), 0.0, 1.0)));
    float z = p.z - bias;
    if (uShadowTaps == 1) return texture(uShadowMap, vec3(p.xy, z));
    // Four filtered taps (each a 2x2 comparison): soft edges without a wide kernel.
    float h = uShadowTexel * 0.75;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-h, -h), z)) + texture(uShadowMap, vec3(p.xy + vec2(h, -h), z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-h, h), z)) + texture(uShadowMap, vec3(p.xy + vec2(h, h), z));
    return s * 0.25;
}
void main() {
    vec4 base = vColor;
    if (uUseTex == 1) {
        vec4 t = texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
        base *= vec4(toLinear(t.rgb), t.a);
    }
    vec3 toCam = uCamPos - vWorld;
    vec3 n = normalize(vNormal);
    // Two-sided: a face seen from behind is lit as its front.
    if (dot(n, toCam) < 0.0) n = -n;
    vec3 lit = base.rgb;
    float alpha = base.a;
    if (uUnlit == 0) {
        vec3 hemi = mix(uSkyBottom, uSkyTop, n.y * 0.5 + 0.5);
        vec3 ambient = uAmbient * (0.45 + 0.9 * hemi / max(max(uSkyTop.r, uSkyTop.g), max(uSkyTop.b, 0.05)));
        float ndl = max(dot(n, uLightDir), 0.0);
        vec3 lamps = vec3(0.0);
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPos[i].xyz - vWorld;
            float r = length(d);
            float a = clamp(1.0 - r / uPointPos[i].w, 0.0, 1.0);
            lamps += uPointColor[i] * (a * a) * (0.3 + 0.7 * max(dot(n, d / max(r, 1e-4)), 0.0));
        }
        // Faces turned from the sun take no shadow taps: on a software renderer the taps are
        // a good part of the frame.
        lit *= ambient + uLightColor * (ndl > 0.0 ? ndl * shadowAt(n) : 0.0) + lamps;
    }
#ifdef WATER
    {
        // Fresnel: the sky's colour at grazing angles, the water's own looking down.
        vec3 v = normalize(toCam);
        float k = 1.0 - clamp(dot(n, v), 0.0, 1.0);
        k *= k;
        float f = k * k;
        lit = mix(lit, uHorizon, f * 0.7);
        // A glint of sun: a cheap narrow lobe (x^64 by squaring).
        float g = max(dot(n, normalize(v + uLightDir)), 0.0);
        g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;
        lit += uLightColor * g * 0.6;
        alpha = mix(alpha, 1.0, f);
    }
#else
    if (uUnlit == 0 && abs(vWorld.y - uWaterLevel) < 0.05) {
        // Foam where the water meets a shore: a band around the waterline, breathing with the waves.
        float d = vWorld.y - (uWaterLevel + 0.015 * sin(uTime * 1.3 + vWorld.x * 0.6));
        float band = (1.0 - smoothstep(0.0, 0.03, abs(d))) * step(0.8, n.y);
        float streaks = 0.6 + 0.4 * sin(vWorld.x * 7.0 + vWorld.z * 5.0 + uTime * 2.0);
        lit = mix(lit, vec3(0.92, 0.95, 0.97) * (uAmbient + uLightColor * 0.8), band * streaks * 0.8);
    }
#endif
    if (uFogColor.a > 0.5) {
        float d = length(toCam);
        float f = uFogParams.y > uFogParams.x ? clamp((uFogParams.y - d) / (uFogParams.y - uFogParams.x), 0.0, 1.0)
                                              : exp(-uFogParams.z * d);
        lit = mix(uFogColor.rgb, lit, f);
    }
    fragColor = vec4(toSrgb(lit), alpha);
}
)";

// Into a framebuffer without colour buffers, such as the one shadowPass sets up, the white goes
// nowhere and only the depth of each fragment is kept.
const char* const kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Drawn last, at the far plane, where nothing else covered the screen.
const char* const kSkyVs = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farP = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearP = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = farP.xyz / farP.w - nearP.xyz / nearP.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The exponents below 1 pull the blend away from the horizon quickly: at y = 0.1 the upper half is
// already about 28% of the way to uTop, and at y = -0.1 the lower half about 40% to uBottom. The
// disc fades in between cosines 0.9990 and 0.9994, roughly 2.6 to 2 degrees from its centre, which
// holds only while uSunDir has unit length. Nothing is encoded at the end, unlike in the mesh
// shader, so the sky colours reach the screen as given.
const char* const kSkyFs = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(y, 0.0, 1.0), 0.55))
                      : mix(uHorizon, uBottom, pow(clamp(-y, 0.0, 1.0), 0.4));
    float s = dot(d, uSunDir);
    // A disc with a soft halo.
    c += uSunColor * (smoothstep(0.9990, 0.9994, s) * 0.9 + pow(max(s, 0.0), 64.0) * 0.25);
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space: there is no model matrix, so whoever fills the vertices has
// already placed and turned each quad. The colour is passed on without the squaring the mesh
// shader does.
const char* const kParticleVs = R"(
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

// The shape comes from the uv alone, with no texture: p runs from -1 to 1 across the quad and a is
// the coverage at that point. A streak at p = (0.5, 0.5) gets 0.5 * 0.75 = 0.375. A burst adds
// core and glow, which makes 2 at its centre, so a is clamped before it scales the alpha. The
// discard keeps the empty corners of the quad from writing colour or depth.
const char* const kParticleFs = R"(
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

// Positions are in the units of uScreen and y is not flipped, so y = 0 is the bottom edge of the
// viewport: on an 800 by 600 screen, (200, 150) lands at (-0.5, -0.5), in the lower left. A layout
// measured from the top has to be turned over before it gets here.
const char* const kUiVs = R"(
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

// Tint and texel are multiplied as stored, with no decoding, and v is used as it comes, where the
// mesh shader turns it over.
const char* const kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTex, vUv);
}
)";

namespace {

// Entry i fills Program::loc[i], so the order here has to match the uniform indices used
// elsewhere, as in depth[uViewProj]. A list that is too short still compiles and leaves null names
// at its end. Arrays are asked for by their first element, from which one call can set the whole
// array.
const char* const kUniformNames[kUniformCount] = {
    "uViewProj",    "uModel",      "uNormalMat",  "uSkinned",     "uJoints[0]",     "uLightViewProj",
    "uTime",        "uWater",      "uColor",      "uTex",         "uUseTex",        "uUnlit",
    "uLightDir",    "uLightColor", "uAmbient",    "uSkyTop",      "uSkyBottom",     "uCamPos",
    "uFogColor",    "uFogParams",  "uShadowMap",  "uShadowOn",    "uShadowTexel",   "uWaterLevel",
    "uInvViewProj", "uTop",        "uHorizon",    "uBottom",      "uSunDir",        "uSunColor",
    "uKind",        "uScreen",     "uPointCount", "uPointPos[0]", "uPointColor[0]", "uShadowTaps"};

// Asks the running context, so a context must be current before a shader is compiled.
std::string versionLine() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null on failure, and a std::string must not be built from null; that case
    // falls through to the desktop line.
    if (v && std::string(v).find("OpenGL ES") != std::string::npos)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Desktop GLSL needs no precision lines, while an ES fragment shader has no default precision
    // for float and would not compile without them.
    return "#version 330 core\n";
}

// Returns a shader the caller must delete, or 0 with the driver's log in error.
GLuint compile(GLenum type, const char* src, const char* defines, std::string& error) {
    // The #version line has to come first, and the defines must precede the text whose #ifdef
    // blocks they switch: "#define WATER" brings in the swell and the Fresnel part. Each shader
    // text opens with a line break, so a last define without one still ends its own line.
    std::string text = versionLine() + defines + src;
    const char* p = text.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint okv = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &okv);
    if (!okv) {
        // Zeroed, so the text is terminated even if the driver writes nothing; a log longer than
        // the buffer is cut.
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Both stages get the same defines, so a variant such as WATER switches the vertex and fragment
// halves together. On failure prog keeps what it held and error says which step went wrong.
bool build(Program& prog, const char* vs, const char* fs, std::string& error, const char* defines) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, defines, error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, defines, error);
    if (!f) {
        // The vertex shader is not attached to anything yet, so it has to be freed by hand here.
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion and live on until the program goes, so from
    // here on deleting the program frees all three, on the failed link below too.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint okv = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &okv);
    if (!okv) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return false;
    }
    prog.id = p;
    // Locations exist only after a successful link. A name this program lacks, or whose uniform
    // was optimised away, gives -1, which the glUniform calls ignore; callers can therefore set a
    // uniform without asking which variant they hold.
    for (int i = 0; i < kUniformCount; ++i)
        prog.loc[static_cast<size_t>(i)] = glGetUniformLocation(p, kUniformNames[i]);
    return true;
}

}  // namespace mw::gl
