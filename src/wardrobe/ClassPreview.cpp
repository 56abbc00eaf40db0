/*
 * Swaps the gull's body material for a class material and remembers the first one replaced. Show
 * may run repeatedly; Restore or Keep then ends the preview by emptying before_.
 */
#include "wardrobe/ClassPreview.h"

#include "platform/render/MeshRenderer.h"
#include "wardrobe/SelectTexture.h"

namespace mw {

void ClassPreview::describe(Describe<ClassPreview>& d) {
    d.field("chooser", &ClassPreview::chooser)
        .op("Show", &ClassPreview::Show)
        .op("Restore", &ClassPreview::Restore)
        .op("Keep", &ClassPreview::Keep);
}
MW_REGISTER(ClassPreview)

namespace {
MeshRenderer* bodyOf(const SelectTexture& chooser) {
    if (!chooser.Player) return nullptr;
    auto* r = chooser.Player->getComponent<MeshRenderer>();
    return r ? r : chooser.Player->getComponentInChildren<MeshRenderer>(true);
}
}  // namespace

void ClassPreview::Show(int classNumber) {
    // Class numbers start at 1, so class 3 uses PlayerTexture[2]; zero, negative or too large
    // numbers change nothing.
    if (!chooser || classNumber < 1 || static_cast<size_t>(classNumber) > chooser->PlayerTexture.size())
        return;
    MeshRenderer* body = bodyOf(*chooser);
    if (!body) return;
    if (!before_) before_ = body->material;  // a second preview still returns to the plumage worn
    body->material = chooser->PlayerTexture[static_cast<size_t>(classNumber - 1)];
}

void ClassPreview::Restore() {
    if (!before_ || !chooser) return;
    if (MeshRenderer* body = bodyOf(*chooser)) body->material = *before_;
    before_.reset();
}

// Forgetting the old material makes a later Restore do nothing.
void ClassPreview::Keep() {
    before_.reset();
}

}  // namespace mw
