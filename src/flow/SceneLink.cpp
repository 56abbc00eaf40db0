/*
 * Loads the scene named in its field when open() is called; an empty name does nothing.
 */
#include "flow/SceneLink.h"

#include "platform/core/World.h"

namespace mw {

void SceneLink::describe(Describe<SceneLink>& d) {
    d.field("scene", &SceneLink::scene).op("open", &SceneLink::open);
}
MW_REGISTER(SceneLink)

void SceneLink::open() {
    if (!scene.empty()) world().loadScene(scene);
}

}  // namespace mw
