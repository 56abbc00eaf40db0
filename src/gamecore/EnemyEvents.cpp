/*
 * Passes a damage number to the listeners of a static event, which belongs to the class and not to
 * one instance.
 */
#include "gamecore/EnemyEvents.h"

#include "platform/core/SingleInstance.h"

namespace mw {

void EnemyEvents::describe(Describe<EnemyEvents>& d) {
    d.op("OnDamge", &EnemyEvents::OnDamge);
}
MW_REGISTER(EnemyEvents)

void EnemyEvents::awake() {
    keepSingleInstance(instance, *this);
}

void EnemyEvents::OnDamge(int val) {
    if (onDamge.listenerCount() == 0) return;
    onDamge.raise(val);
}

}  // namespace mw
