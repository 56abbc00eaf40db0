#pragma once

#include <string>
#include <vector>

#include "gamecore/PrefKeys.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"

namespace mw {

// The level map of the career mode chosen in the main menu: shows that mode's panel,
// locks every button above the saved bound and hands the chosen level to the loading scene.
class CLManager : public Component {
    MW_COMPONENT(CLManager)
  public:
    std::string levelKey = prefkeys::kQuest;
    std::vector<Ref<GameObject>> allLevelPanles;  // nest, beach, sea
    std::vector<Ref<GameObject>> allcontainer;    // each panel's button parent
    std::vector<Asset<Sprite>> NestModelevelIcons;
    std::vector<Asset<Sprite>> BeachModelevelIcons;
    std::vector<Asset<Sprite>> SeaModelevelIcons;
    Asset<Sprite> lockImage;
    Ref<GameObject> container;
    int levelstartNum = 0;
    Ref<Camera> maincam;

    void start() override;
    void setLevel(int selectedLevel);
    void home();

  private:
    void showButtons(const std::vector<Asset<Sprite>>& icons, bool logIcons, int modeKey);
};

}  // namespace mw
