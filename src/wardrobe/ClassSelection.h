#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class Text;

// The plain texture-class unlock screen: the same class keys as SelectTexture, at 100 coins
// per class number.
class ClassSelection : public Component {
    MW_COMPONENT(ClassSelection)
  public:
    static constexpr int kPricePerClass = 100;

    int Score = 0;
    std::vector<Ref<GameObject>> LockButton;  // index n - 1 for class n
    Ref<GameObject> CanvasWatchvideo;
    Ref<GameObject> CanvasUnlock;
    Ref<Text> ShowScore;

    static inline Ref<ClassSelection> instance;
    static inline int checkvalue = 0;

    void awake() override;
    void start() override;

    void CheckPanel(int LevelNo);
    void UnlockScore();
    void No();
    void watchVideo();
    void ifVideoWatched();
    void ifVideoNotWatched();
    void Unlock(int levelno);
    void Level();
    void Reset();
};

}  // namespace mw
