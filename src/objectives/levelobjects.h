#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class Animator;

// Wakes the objects of a level's next step when one of the level's scene events fires.
class levelobjects : public Component {
    MW_COMPONENT(levelobjects)
  public:
    Ref<GameObject> ShopKeeper;
    Ref<GameObject> Cloth_ChangePoint;
    Ref<GameObject> KeyPoint;
    Ref<GameObject> Pet_PickPoint;
    Ref<GameObject> Drive_Point;
    Ref<GameObject> ShopKeeper_Level7;
    Ref<GameObject> Cloth_ChangePoint_Level7;
    int count = 0;
    Ref<GameObject> Director_Model;
    Ref<GameObject> TalkPoint;
    Ref<GameObject> PickPoint;
    std::vector<Ref<Animator>> AnimLevel8;
    Ref<GameObject> ClapSound;
    Ref<GameObject> Kid;
    Ref<GameObject> CutCakePoint;
    Ref<GameObject> Female_Model;
    Ref<GameObject> Male_Model;
    Ref<GameObject> CarPoint;

    void Execute();
    void Clapping();

  private:
    static void walk(GameObject* walker);
};

}  // namespace mw
