/*
 * Generates the built-in meshes in code as flat-shaded triangle lists. Round shapes are profiles
 * swept around the y axis by lathe, and flat ones are put together from quads; both end in addTri,
 * which computes the normal and drops empty triangles. Mesh::builtin makes all the shapes on first
 * use, computes their bounds and hands out shared constant references.
 */
#include "platform/render/Mesh.h"

#include <array>

namespace mw {
namespace {

// The corner order decides which way the face points. Corners are stored afresh for each triangle,
// not shared, because each face needs its own normal.
void addTri(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {}, Vec2 ub = {}, Vec2 uc = {}) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate (sphere poles)
    n /= len;
    m.vertices.push_back({a, n, ua});
    m.vertices.push_back({b, n, ub});
    m.vertices.push_back({c, n, uc});
}

// The face normal is cross(b - a, c - a).
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {1, 1},
             Vec2 ud = {0, 1}) {
    // Splits the quad along the a-c diagonal, so the corners must go round the edge in order and
    // lie in one plane for both halves to get the same normal.
    addTri(m, a, b, c, ua, ub, uc);
    addTri(m, a, c, d, ua, uc, ud);
}

Mesh cube() {
    Mesh m;
    const float h = 0.5f;
    // Each face: the normal axis and two in-plane axes.
    const std::array<std::array<Vec3, 3>, 6> faces{{
        {Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 1, 0}},
        {Vec3{-1, 0, 0}, Vec3{0, 0, -1}, Vec3{0, 1, 0}},
        {Vec3{0, 1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, 1}},
        {Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 0, -1}},
        {Vec3{0, 0, 1}, Vec3{-1, 0, 0}, Vec3{0, 1, 0}},
        {Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0, 1, 0}},
    }};
    // addQuad's normal comes out along cross(v, u), so each row's axes must satisfy that: for the
    // first, y cross z gives +x. Swapping two axes would turn the face inside out.
    for (auto& f : faces) {
        Vec3 c = f[0] * h, u = f[1] * h, v = f[2] * h;
        addQuad(m, c - u - v, c - u + v, c + u + v, c + u - v, {0, 0}, {0, 1}, {1, 1}, {1, 0});
    }
    return m;
}

// A surface of revolution around y: profile points (radius, y) from bottom to top.
Mesh lathe(const std::vector<Vec2>& profile, int segments) {
    Mesh m;
    // Each pair of neighbouring profile points makes a band of segments quads. A profile running
    // from top to bottom would point the normals inwards. Where a band starts at radius 0, p00 and
    // p01 coincide, so its second triangle is empty and addTri drops it.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
            auto at = [&](Vec2 p, float a) { return Vec3{p.x * std::cos(a), p.y, p.x * std::sin(a)}; };
            Vec3 p00 = at(profile[i], a0), p01 = at(profile[i], a1);
            Vec3 p10 = at(profile[i + 1], a0), p11 = at(profile[i + 1], a1);
            // The last segment ends at u = 1 instead of wrapping to 0, so a texture closes cleanly
            // at the seam.
            float u0 = float(s) / segments, u1 = float(s + 1) / segments;
            float v0 = float(i) / (profile.size() - 1), v1 = float(i + 1) / (profile.size() - 1);
            // Outward normal: cross(up-ish, around) with this winding.
            addTri(m, p00, p10, p11, {u0, v0}, {u0, v1}, {u1, v1});
            addTri(m, p00, p11, p01, {u0, v0}, {u1, v1}, {u1, v0});
        }
    }
    return m;
}

Mesh sphere() {
    std::vector<Vec2> prof;
    const int rings = 8;
    // Nine points from -90 to 90 degrees in steps of 22.5; i = 4 gives the equator at (0.5, 0).
    for (int i = 0; i <= rings; ++i) {
        float t = -kPi / 2 + kPi * i / rings;
        prof.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
    }
    return lathe(prof, 12);
}

Mesh capsule() {
    std::vector<Vec2> prof;
    const int cap = 4;
    for (int i = 0; i <= cap; ++i) {
        float t = -kPi / 2 + (kPi / 2) * i / cap;
        prof.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t)});
    }
    // The lower cap ended at (0.5, -0.5) and this one starts at (0.5, 0.5), so the band between
    // those two points becomes the straight side.
    for (int i = 0; i <= cap; ++i) {
        float t = (kPi / 2) * i / cap;
        prof.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    }
    return lathe(prof, 12);
}

Mesh cylinder() {
    // The end points at radius 0 close the tube with flat caps.
    return lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, 14);
}

Mesh cone() {
    // The origin is at the centre of the base, not halfway up.
    return lathe({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 1.0f}}, 14);
}

Mesh plane() {
    Mesh m;
    // 10x10 cells keep fog and lighting from looking stretched on a big ground.
    const int n = 10;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Cells are one unit wide from -5 to 5, while the texture coordinates run from 0 to 1
            // once over the whole plane.
            float x0 = -5.0f + i, x1 = x0 + 1, z0 = -5.0f + j, z1 = z0 + 1;
            Vec2 u0{float(i) / n, float(j) / n}, u1{float(i + 1) / n, float(j + 1) / n};
            addQuad(m, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, u0, {u0.x, u1.y}, u1,
                    {u1.x, u0.y});
        }
    return m;
}

Mesh quad() {
    Mesh m;
    // Faces -z, towards a camera that looks along +z.
    addQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0}, {0, 1}, {1, 1},
            {1, 0});
    return m;
}

}  // namespace

// Must be run again after vertices change, as nothing updates the bounds by itself. An empty mesh
// gets a zero-size box at the origin.
void Mesh::computeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3{0.0f};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh does not reach it.
    boundsMin = boundsMax = vertices[0].position;
    for (auto& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

const Mesh& Mesh::builtin(BuiltinMesh kind) {
    static const std::array<Mesh, 7> meshes = [] {
        // The order must match the BuiltinMesh enum, whose value is the index.
        std::array<Mesh, 7> a{cube(), sphere(), capsule(), cylinder(), cone(), plane(), quad()};
        for (auto& m : a)
            m.computeBounds();
        return a;
    }();
    auto i = static_cast<size_t>(kind);
    // A value outside the enum falls back to the cube.
    return meshes[i < meshes.size() ? i : 0];
}

}  // namespace mw
