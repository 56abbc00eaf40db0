#pragma once

#include "platform/core/Colorable.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"

namespace mw {

// Draws a built-in mesh, or a model when one is set, with a shared material.
// `color` (the tint) tints this renderer alone (white leaves the material's colour as it is); tweens
// and fades drive it through Colorable.
//
// A glTF model that is skinned or animated gets one child object per node (named after the node)
// when the renderer wakes, so an animator can pose its bones and gadgets can follow them; children
// that already carry a node's name are reused, so copies and reloads never double them.
// `material` stands in for the model's material named `replaces` (or, left empty, the model
// material with the same name as `material`); the model's other materials stay as they are.
class MeshRenderer : public Component, public Colorable {
    MW_COMPONENT(MeshRenderer)
  public:
    BuiltinMesh mesh = BuiltinMesh::Cube;
    Asset<Model> model;
    Asset<Material> material;
    std::string replaces;
    Color tint = Color::white;  // "color" in scene files
    bool castShadows = true;

    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }
    // The colour that reaches the screen: the material's colour times the tint.
    Color finalColor() const;
    std::shared_ptr<Material> sharedMaterial() const { return material.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> m) { material = Asset<Material>(std::move(m), ""); }

    // The material a model primitive draws with: the stand-in or the model's own.
    const Material* materialFor(int modelMaterial) const;
    // The object made for model node `i` (null when none was made or it is gone).
    GameObject* nodeObject(int i) const;
    Transform* bone(const std::string& name) const;
    // Local bounds (of the mesh or the model at rest), for culling.
    void localBounds(Vec3& lo, Vec3& hi) const;

    // The renderer's own bookkeeping of this renderer (its place among the still ones); -1: none.
    int renderSlot = -1;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void buildNodes();
    std::vector<Ref<GameObject>> nodes_;
    const Model* builtFor_ = nullptr;
};

}  // namespace mw
