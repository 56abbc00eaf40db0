#include "objectives/Target.h"

#include "platform/core/World.h"

namespace mw {

void Target::describe(Describe<Target>& d) {
    d.field("player", &Target::player);
}
MW_REGISTER(Target)

void Target::start() {
    // The last active "Player" wins: the rig keeps its spare models inactive.
    for (GameObject* p : world().findGameObjectsWithTag("Player"))
        if (p->activeInHierarchy()) player = Ref<GameObject>(p);
}

void Target::update() {
    if (player) transform().lookAt(player->transform().position());
}

}  // namespace mw
