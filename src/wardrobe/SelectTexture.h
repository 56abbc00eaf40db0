#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/scene/Assets.h"

namespace mw {

class DuckFeatures;
class Text;

// The texture-class chooser on a seagull model: five alternative materials, class 1 free and
// classes 2 to 5 bought at 500 coins per class number.
class SelectTexture : public Component {
    MW_COMPONENT(SelectTexture)
  public:
    static constexpr int kPricePerClass = 500;

    Ref<DuckFeatures> Df;
    int Score = 0;
    std::vector<Ref<GameObject>> LockButton;  // index n - 1 for class n
    Ref<GameObject> PurchaseCanvas;
    Ref<GameObject> CanvasUnlock;
    Ref<GameObject> WatchVideo;
    Ref<Text> ShowScore;
    Ref<GameObject> Player;
    std::vector<Asset<Material>> PlayerTexture;
    Ref<GameObject> ChangeTexture_Panel;

    static inline int checkvalue = 0;

    void start() override;

    void ChangeTexture_Panel_On_Off();
    void Change_Texture(int Value);
    void CheckPanel(int LevelNo);
    void UnlockScore();
    void No();
    void Off_Purchase_Show_Watch_Video();
    void WatchVd();
    void NoWatchVd();
    void watchVideo();
    void ifVideoWatched();
    void Unlock(int levelno);
    void Level();
    void Reset();
    void CheckTextures();

  private:
    void controlsOn();
};

namespace textureclass {
// The five class keys with their first-run values (class 1 free), written only where missing.
void createMissingKeys();
// Shows each class's lock overlay from its key: 0 locked, 1 open, anything else untouched.
void showLocks(const std::vector<Ref<GameObject>>& locks);
void relockAll();
bool unlock(int classNumber);  // false outside 1..5

// The one way both screens sell a class. Whether a wallet of exactly the price buys is each
// screen's own rule: the fun-mode chooser sells at the price, the class screen only above it.
enum class AtThePrice { Buys, Refused };
// The wallet as it is now, and whether it buys class `classNumber` at `pricePerClass` a number.
bool affords(int pricePerClass, int classNumber, AtThePrice rule, int& wallet);
// Takes the price from the wallet as it is now (never below 0); returns what is left.
int pay(int pricePerClass, int classNumber);
}  // namespace textureclass

}  // namespace mw
