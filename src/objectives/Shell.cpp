#include "objectives/Shell.h"

#include "gamecore/Exploration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace mw {

void Shell::describe(Describe<Shell>& d) {
    d.field("id", &Shell::id);
}
MW_REGISTER(Shell)

// At creation, which for a shell asleep outside free mode is when the hunt wakes it.
void Shell::awake() {
    if (exploration::found(id)) gameObject().setActive(false);
}

void Shell::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag != "Player" || !gameObject().activeInHierarchy()) return;
    const exploration::Find f = exploration::collect(id);
    gameObject().setActive(false);
    if (f.isNew) Found.raise(f.coins);
}

}  // namespace mw
