#include "platform/render/MeshRenderer.h"

namespace mw {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .field("material", &MeshRenderer::material)
        .field("color", &MeshRenderer::tint);
}
MW_REGISTER(MeshRenderer)

Color MeshRenderer::finalColor() const {
    Color m = material ? material->color : Color::white;
    return Color{m.r * tint.r, m.g * tint.g, m.b * tint.b, m.a * tint.a};
}

}  // namespace mw
