/*
 * Connects a scene object to what the renderer draws for it: a built-in mesh or a model, its
 * materials, tint and culling box. On waking, a model that needs node objects gets its node tree
 * mirrored as child objects, kept in nodes_ under the model's node indices, which bone and
 * nodeObject look up. Enabling rebuilds that tree if the model has changed, then adds the
 * component to the world's renderer list; disabling removes it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderRegistry.h"

namespace mw {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .field("material", &MeshRenderer::material)
        .field("replaces", &MeshRenderer::replaces)
        .field("color", &MeshRenderer::tint)
        .field("castShadows", &MeshRenderer::castShadows);
}
MW_REGISTER(MeshRenderer)

Color MeshRenderer::finalColor() const {
    Color m = material ? material->color : Color::white;
    return Color{m.r * tint.r, m.g * tint.g, m.b * tint.b, m.a * tint.a};
}

const Material* MeshRenderer::materialFor(int i) const {
    const Material* own = model && i >= 0 && i < static_cast<int>(model->materials.size())
                              ? model->materials[static_cast<size_t>(i)].get()
                              : nullptr;
    if (!material) return own;
    if (!own) return material.get();
    const std::string& slot = replaces.empty() ? material->name : replaces;
    return own->name == slot ? material.get() : own;
}

GameObject* MeshRenderer::nodeObject(int i) const {
    if (i < 0 || i >= static_cast<int>(nodes_.size())) return nullptr;
    return nodes_[static_cast<size_t>(i)].get();
}

Transform* MeshRenderer::bone(const std::string& name) const {
    if (!model) return nullptr;
    // nodeObject checks the index range, so a negative or too large index ends as null here.
    GameObject* g = nodeObject(model->findNode(name));
    return g ? &g->transform() : nullptr;
}

void MeshRenderer::localBounds(Vec3& lo, Vec3& hi) const {
    if (!model) {
        const Mesh& m = Mesh::builtin(mesh);
        lo = m.boundsMin;
        hi = m.boundsMax;
        return;
    }
    // Starts as an inside-out box, so the first corner added sets both ends.
    lo = Vec3(1e30f);
    hi = Vec3(-1e30f);
    auto addBox = [&](const glm::mat4& t, Vec3 a, Vec3 b) {
        // The bits of k choose the corner: k = 5 takes b.x, a.y and b.z. All eight are transformed
        // because after a rotation any of them may be the outermost.
        for (int k = 0; k < 8; ++k) {
            Vec3 c{k & 1 ? b.x : a.x, k & 2 ? b.y : a.y, k & 4 ? b.z : a.z};
            Vec3 w = Vec3(t * Vec4(c, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    };
    for (const auto& p : model->parts) {
        const Mesh& m = Mesh::builtin(p.mesh);
        addBox(p.local, m.boundsMin, m.boundsMax);
    }
    for (size_t n = 0; n < model->nodes.size(); ++n) {
        const auto& nd = model->nodes[n];
        if (nd.mesh < 0) continue;
        // A skinned mesh's vertices are in the skeleton's rest space.
        glm::mat4 t = nd.skin >= 0 ? glm::mat4(1.0f) : model->restWorld(static_cast<int>(n));
        for (const auto& p : model->meshes[static_cast<size_t>(nd.mesh)].primitives)
            addBox(t, p.boundsMin, p.boundsMax);
    }
    // Still inside out means that nothing was added, so an empty model gets a zero-size box.
    if (lo.x > hi.x) lo = hi = Vec3(0.0f);
    if (model->needsNodeObjects()) {
        // Animated limbs reach past the rest pose.
        Vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.75f + Vec3(0.05f);
        // h is one and a half times the half size plus a small margin: an extent of 0 to 2 becomes
        // -0.55 to 2.55.
        lo = c - h;
        hi = c + h;
    }
}

void MeshRenderer::buildNodes() {
    // Recorded before the early return, so that onEnable does not rebuild for a model that needs
    // no objects.
    builtFor_ = model.get();
    nodes_.clear();
    if (!model || !model->needsNodeObjects()) return;
    // One slot per model node, so indices agree; a node not reachable from the roots keeps an
    // empty reference.
    nodes_.resize(model->nodes.size());
    // Parents before children: walk from the roots.
    std::vector<std::pair<int, Transform*>> todo;
    for (int r : model->rootNodes)
        todo.emplace_back(r, &transform());
    while (!todo.empty()) {
        auto [n, parent] = todo.back();
        todo.pop_back();
        const Model::Node& nd = model->nodes[static_cast<size_t>(n)];
        GameObject* go = nullptr;
        // Only direct children of the parent are searched, so the same name elsewhere in the tree
        // does not match.
        for (int c = 0; c < parent->childCount(); ++c)
            if (parent->child(c)->gameObject().name == nd.name) {
                go = &parent->child(c)->gameObject();
                break;
            }
        if (!go) go = &world().createObject(nd.name, parent);
        // A reused child is put back in the rest pose too.
        go->transform().setLocalPosition(nd.translation);
        go->transform().setLocalRotation(nd.rotation);
        go->transform().setLocalScale(nd.scale);
        nodes_[static_cast<size_t>(n)] = Ref<GameObject>(go);
        for (int c : nd.children)
            todo.emplace_back(c, &go->transform());
    }
}

void MeshRenderer::awake() {
    buildNodes();
}

void MeshRenderer::onEnable() {
    // Catches a model that was assigned after awake or while the component was disabled.
    if (model.get() != builtFor_) buildNodes();
    RenderRegistry::add(world().service<RenderRegistry>().renderers, this);
}

void MeshRenderer::onDisable() {
    if (auto* r = RenderRegistry::of(world())) RenderRegistry::remove(r->renderers, this);
}

}  // namespace mw
