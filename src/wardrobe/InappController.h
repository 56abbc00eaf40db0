#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "gamecore/MenuChoices.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"

namespace mw {

class Text;
class Button;

// One colour variant of a gadget: the picture on its colour button and the texture the
// gadget's material takes.
struct GadgetDetail {
    MW_RECORD(GadgetDetail)
    Asset<Sprite> gadgetUiImage;
    Asset<Texture> gadgetTexture;
};

// A gadget the seagull can wear (content/gadgets/*.json):
//   {"totalGadgets": [{"gadgetUiImage": "...png", "gadgetTexture": "...png"}, ...],
//    "gadgetPrice": 300, "gadgetMaterial": "materials/Cap.json"}
// The material is shared by the wardrobe's model and the playable seagull's.
class Gadgets {
  public:
    MW_RECORD(Gadgets)
    std::vector<GadgetDetail> totalGadgets;
    int gadgetPrice = 0;
    Asset<Material> gadgetMaterial;

    static std::shared_ptr<Gadgets> load(const std::filesystem::path& file, std::string& error);
};

// The wardrobe: five skins and four gadgets in three colours, bought with the wallet, plus
// the screen's copy of the free-coin timer. What the player leaves with stays class-wide.
class InappController : public Component {
    MW_COMPONENT(InappController)
  public:
    MW_NESTED_ENUM(GadgetType, Cap, Bell, Glasses, Chooker, Empty)

    Ref<Text> coinstimer;
    Ref<Text> coinstimer1;
    Ref<GameObject> CoinButton;
    Ref<GameObject> CoinButton1;
    Ref<Text> ScoreTxt;
    Ref<GameObject> player;
    std::vector<int> seagullPriceValue;
    Ref<Text> scoreText;
    Ref<Text> ShopscoreText;
    Ref<Text> gadgetPrice;
    Ref<Text> seagullPrice;
    Ref<GameObject> seagullPriceImg;
    Ref<GameObject> gadgetUnlockBtn;
    Ref<GameObject> PlayBtn;
    Ref<GameObject> UnlockBtn;
    Ref<GameObject> RemoveGadgetBtn;
    Ref<GameObject> nextBtn;
    Ref<GameObject> prevBtn;
    Ref<GameObject> playerUnlockPanel;
    Ref<GameObject> gadgetUnlockPanel;
    Ref<GameObject> notEnoughCoinsPanel;
    std::vector<Asset<Gadgets>> SeagallGadgets;
    std::vector<Ref<Button>> colorButtons;
    std::vector<Ref<GameObject>> GadgetsObjects;
    std::vector<Asset<Texture>> seagullTextures;
    Ref<MeshRenderer> seagullMesh;

    bool firstsceneload = true;
    GadgetType previousGadgetType = GadgetType::Cap;

    // The choice carried into the play scene.
    static inline int& count = chosenskin::index;
    static inline GadgetType gadgetType = GadgetType::Cap;
    static inline int currentGadgetTexture = 0;
    static inline std::chrono::system_clock::time_point nexttade{};

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void Next();
    void Prev();
    void ShowSeagullUnlockPanel();
    void UnlockPlayerByCoins();
    void SelectGadget(int num);
    void UpdateGadgetColors(int num);
    void BuyGadget();
    void UnlockGadget();
    void RemoveGadget();
    void FreeCoins();
    void PlayLevel();
    void Home();
    void HidePlayer();
    void ShowPlayer();
    void OffAllGadgets();
    void UpdateScoreText();

    bool IsSeagullUnlock() const;
    static bool IsGadgetUnlock(GadgetType gadget);
    static const char* gadgetKey(GadgetType gadget);
    // What the player last wore (kept in the store): the skin index and the gadget, or Empty.
    static int wornSkin();
    static GadgetType wornGadget();

  private:
    void putOnWorn();
    void keepWorn(bool skinToo = false);
    void showSkin();
    void showSkinLockState();
    void UpdateColorsButtonUI();
    void CoinSystem();
    void StopWatchVideo();
    void showWallet();
    GameObject* gadgetObject(GadgetType g) const;
    const Gadgets* gadget(GadgetType g) const;
    // The preview body gets a material of its own, so skin changes stay on the preview.
    std::shared_ptr<Material> previewMaterial_;
};

}  // namespace mw
