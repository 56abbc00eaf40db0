#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace mw {

// The one hub of the fight: a hit is broadcast to every listening enemy.
class EnemyEvents : public Component {
    MW_COMPONENT(EnemyEvents)
  public:
    static inline Ref<EnemyEvents> instance;
    static inline Event<int> onDamge;

    void awake() override;
    void OnDamge(int val);
};

}  // namespace mw
