/*
 * Builds the level map for the chosen career mode and starts the picked level. On start it opens
 * that mode's panel, takes its button container and first level number, and showButtons then walks
 * the container's children to set picture, press state and stop look. The saved quest number is
 * the upper bound for both the drawing and setLevel. Without a mode, the buttons stay as the scene
 * has them.
 */
#include "flow/CLManager.h"

#include "flow/LevelStop.h"
#include "gamecore/AudioManager.h"
#include "gamecore/PrefKeys.h"
#include "mission/CLProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"

namespace mw {

void CLManager::describe(Describe<CLManager>& d) {
    d.field("levelKey", &CLManager::levelKey)
        .field("allLevelPanles", &CLManager::allLevelPanles)
        .field("allcontainer", &CLManager::allcontainer)
        .field("NestModelevelIcons", &CLManager::NestModelevelIcons)
        .field("BeachModelevelIcons", &CLManager::BeachModelevelIcons)
        .field("SeaModelevelIcons", &CLManager::SeaModelevelIcons)
        .field("lockImage", &CLManager::lockImage)
        .field("container", &CLManager::container)
        .field("levelstartNum", &CLManager::levelstartNum)
        .field("maincam", &CLManager::maincam)
        .op("setLevel", &CLManager::setLevel)
        .op("home", &CLManager::home);
}
MW_REGISTER(CLManager)

namespace {
// An index past the list gives null, so a missing panel is skipped and a missing container makes
// showButtons return early.
GameObject* at(const std::vector<Ref<GameObject>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

void CLManager::start() {
    std::optional<CLProgress::CareerMode> mode = CLProgress::careerMode();
    const std::vector<Asset<Sprite>>* const iconLists[] = {&NestModelevelIcons, &BeachModelevelIcons,
                                                           &SeaModelevelIcons};
    if (mode) {
        const auto index = static_cast<size_t>(mode->panel);
        if (GameObject* panel = at(allLevelPanles, index)) panel->setActive(true);
        container = Ref<GameObject>(at(allcontainer, index));
        levelstartNum = mode->first;
        if (mode->panel == 1) {
            logDebug("beach  mode" + std::to_string(Prefs::getInt(mode->key)));
            logDebug("Saved Quest  mode" + std::to_string(Prefs::getInt(prefkeys::kSavedQuest)));
        }
        // Comes before showButtons reads the mode's key below, so the stops reflect any value
        // stored by this call.
        CLProgress::openMode(*mode);
    }

    maincam = Ref<Camera>(Camera::main());
    if (maincam) {
        if (auto* music = maincam->getComponent<AudioSource>()) music->volume = AudioManager::musicVolume();
    }
    world().setTimeScale(1);

    // The panel number picks the icon list directly, so it must be 0, 1 or 2.
    if (mode) showButtons(*iconLists[mode->panel], mode->panel == 1, Prefs::getInt(mode->key));
}

void CLManager::showButtons(const std::vector<Asset<Sprite>>& icons, bool logIcons, int modeKey) {
    if (!container) return;
    const int savedQuest = Prefs::getInt(prefkeys::kSavedQuest);
    Transform& parent = container->transform();
    for (int k = 0; k < parent.childCount(); ++k) {
        GameObject& button = parent.child(k)->gameObject();
        auto* image = button.getComponent<Image>();
        // Copied before the increment below, so the stop gets this button's own number.
        const int level = levelstartNum;
        // The counter moves on only past unlocked buttons. With first level 1 and saved quest 3,
        // the first three children get 1, 2 and 3; the counter then stays at 4, and every later
        // child is locked. This relies on the children being in level order.
        const bool unlocked = savedQuest >= levelstartNum;
        if (!unlocked) {
            if (image) image->sprite = lockImage;
        } else {
            // When the icon list is shorter than the row, the remaining unlocked buttons keep
            // their own picture.
            if (static_cast<size_t>(k) < icons.size() && image) {
                image->sprite = icons[static_cast<size_t>(k)];
                if (logIcons) logDebug("call " + (image->sprite ? image->sprite->name : std::string()));
            }
            levelstartNum += 1;
        }
        // A locked button looks and acts locked.
        if (auto* b = button.getComponent<Button>()) b->interactable = unlocked;
        if (auto* stop = button.getComponent<LevelStop>())
            stop->show(unlocked ? LevelStop::stateFor(level, savedQuest, modeKey) : LevelStop::State::Locked);
    }
}

void CLManager::setLevel(int selectedLevel) {
    // The bound is checked again at the press, so a locked level neither overwrites the stored
    // choice nor loads a scene. A level equal to the bound passes.
    if (Prefs::getInt(prefkeys::kSavedQuest) < selectedLevel) {
        logDebug("Level locked");
        return;
    }
    Prefs::setInt(levelKey, selectedLevel);
    world().loadScene("Loading");
}

void CLManager::home() {
    world().loadScene("InAppPurchase");
}

}  // namespace mw
