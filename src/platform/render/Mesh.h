#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

namespace mw {

MW_ENUM(BuiltinMesh, Cube, Sphere, Capsule, Cylinder, Cone, Plane, Quad)

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// A triangle list with one normal per face, so lighting comes out flat-shaded.
// Sizes follow the usual engine conventions: cube 1, sphere diameter 1, capsule and
// cylinder 2 tall and 1 wide, cone 1 tall and 1 wide at the base, plane 10x10 on xz,
// quad 1x1 on xy facing -z.
class Mesh {
  public:
    std::vector<MeshVertex> vertices;
    Vec3 boundsMin{0.0f}, boundsMax{0.0f};

    static const Mesh& builtin(BuiltinMesh kind);
    void computeBounds();
};

}  // namespace mw
