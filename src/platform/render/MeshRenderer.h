#pragma once

#include "platform/core/Colorable.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"

namespace mw {

// Draws a built-in mesh, or a composite model when one is set, with a shared material.
// `color` (the tint) tints this renderer alone (white leaves the material's colour as it is); tweens
// and fades drive it through Colorable.
class MeshRenderer : public Component, public Colorable {
    MW_COMPONENT(MeshRenderer)
  public:
    BuiltinMesh mesh = BuiltinMesh::Cube;
    Asset<Model> model;
    Asset<Material> material;
    Color tint = Color::white;  // "color" in scene files

    Color color() const override { return tint; }
    void setColor(Color c) override { tint = c; }
    // The colour that reaches the screen: the material's colour times the tint.
    Color finalColor() const;
    std::shared_ptr<Material> sharedMaterial() const { return material.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> m) { material = Asset<Material>(std::move(m), ""); }
};

}  // namespace mw
