/*
 * Finds level top faces that nearly share a height and overlap when seen from above. gather walks
 * each root's hierarchy and appends matching renderers to one flat list, which
 * findCoplanarSurfaces then compares pair by pair, so objects under different roots are checked
 * against each other too.
 */
#include "platform/render/SurfaceCheck.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"

namespace mw {

namespace {

// World-space height and footprint of one top face; lo and hi hold world x in their x and world z
// in their y.
struct TopFace {
    std::string path;
    float y;
    Vec2 lo, hi;
};

void gather(const Transform& t, const std::string& parentPath, std::vector<TopFace>& out) {
    const GameObject& go = t.gameObject();
    std::string path = parentPath.empty() ? go.name : parentPath + "/" + go.name;
    if (auto* r = go.getComponent<MeshRenderer>();
        r && !r->model &&
        (r->mesh == BuiltinMesh::Plane || r->mesh == BuiltinMesh::Cube || r->mesh == BuiltinMesh::Cylinder)) {
        // Only faces that stay level: anything tilted cannot lie flat on another.
        if (std::abs(t.up().y) > 0.9995f) {
            // The test above lets through about 1.8 degrees of tilt, either way up. All eight
            // corners are transformed because a flip or turn changes which ones are outermost. The
            // footprint is axis-aligned: a unit cube turned 45 degrees about y gets one about 1.41
            // wide.
            glm::mat4 m = t.localToWorldMatrix();
            const Mesh& mesh = Mesh::builtin(r->mesh);
            Vec3 lo(1e30f), hi(-1e30f);
            for (int k = 0; k < 8; ++k) {
                Vec3 c{k & 1 ? mesh.boundsMax.x : mesh.boundsMin.x,
                       k & 2 ? mesh.boundsMax.y : mesh.boundsMin.y,
                       k & 4 ? mesh.boundsMax.z : mesh.boundsMin.z};
                Vec3 w = Vec3(m * Vec4(c, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            out.push_back({path, hi.y, {lo.x, lo.z}, {hi.x, hi.z}});
        }
    }
    for (int i = 0; i < t.childCount(); ++i)
        gather(*t.child(i), path, out);
}

}  // namespace

void findCoplanarSurfaces(const std::string& file, const std::vector<std::unique_ptr<GameObject>>& roots,
                          std::vector<std::string>& problems) {
    std::vector<TopFace> faces;
    for (const auto& r : roots)
        gather(r->transform(), "", faces);
    constexpr float kGap = 0.01f, kArea = 0.01f;  // 1 cm apart over at least 10 x 10 cm
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const TopFace &a = faces[i], &b = faces[j];
            if (std::abs(a.y - b.y) >= kGap) continue;
            Vec2 lo = glm::max(a.lo, b.lo), hi = glm::min(a.hi, b.hi);
            // Each extent is tested before the product: two negative ones, say -2 and -3, would
            // multiply to 6 and pass as an overlap.
            if (hi.x <= lo.x || hi.y <= lo.y || (hi.x - lo.x) * (hi.y - lo.y) < kArea) continue;
            problems.push_back(file + ": depth fighting: the top faces of \"" + a.path + "\" and \"" +
                               b.path + "\" lie within 1 cm of each other over an overlapping area");
        }
}

// Runs with every scene that --validate builds.
[[maybe_unused]] static const bool kRegistered = addSceneCheck(&findCoplanarSurfaces);

}  // namespace mw
