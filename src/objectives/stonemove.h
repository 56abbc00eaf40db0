#pragma once

#include "platform/core/Object.h"

namespace mw {

// A stone of the food-snatch boy: flies at the point where the seagull was when it was
// thrown. One flies at a time; each lives half a second.
class stonemove : public Component {
    MW_COMPONENT(stonemove)
  public:
    static inline Ref<stonemove> instance;

    Ref<GameObject> Target;  // kept for the content; the throw aims at a point
    Vec3 prev{0.0f};
    bool t = false;

    void awake() override;
    void update() override;
    void SetTargt(Ref<GameObject> target);
};

}  // namespace mw
