/*
 * Fills a loading bar by time alone and then opens the main menu. Awake stores default player
 * preferences, start empties the image and begins the analytics check, and update advances image
 * and slider together. Once both are full, StartMainCanvas is scheduled, and it swaps this object
 * for the menu.
 */
#include "flow/LogoPresetation.h"

#include <algorithm>
#include "gamecore/PrefKeys.h"

#include "platform/core/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Ui.h"

namespace mw {

void LogoPresetation::describe(Describe<LogoPresetation>& d) {
    d.field("mainCanvas", &LogoPresetation::mainCanvas)
        .field("ExitCanvas", &LogoPresetation::ExitCanvas)
        .field("MainPanel", &LogoPresetation::MainPanel)
        .field("loadSceneAfter", &LogoPresetation::loadSceneAfter)
        .field("loadobj", &LogoPresetation::loadobj)
        .field("loadingBarFiller", &LogoPresetation::loadingBarFiller)
        .field("Slider", &LogoPresetation::Slider)
        .field("Speed", &LogoPresetation::Speed)
        .op("StartMainCanvas", &LogoPresetation::StartMainCanvas);
}
MW_REGISTER(LogoPresetation)

namespace {
Image* fillImage(const Ref<GameObject>& g) {
    return g ? g->getComponent<Image>() : nullptr;
}
mw::Slider* slider(const Ref<GameObject>& g) {
    return g ? g->getComponent<mw::Slider>() : nullptr;
}
}  // namespace

void LogoPresetation::awake() {
    // Written only when the key is absent, so a name stored earlier survives.
    if (!Prefs::hasKey(prefkeys::kPlayerName)) Prefs::setString(prefkeys::kPlayerName, "Tiger");
    if (!Prefs::hasKey(prefkeys::kNameAdded)) Prefs::setInt(prefkeys::kNameAdded, 0);
}

void LogoPresetation::start() {
    if (Image* img = fillImage(loadingBarFiller)) img->setFillAmount(0);
    // The boot does not wait for the check.
    analytics::startReadinessCheck();
}

void LogoPresetation::update() {
    Image* img = fillImage(loadingBarFiller);
    // Inside this class the field Slider hides the type of that name, hence mw::Slider.
    mw::Slider* bar = slider(Slider);
    // At the default 0.2 an empty bar fills in five seconds; the default four-second delay then
    // brings the menu up after about nine.
    float step = Speed * world().deltaTime();
    if (bar) bar->setValue(std::min(bar->value() + step, 1.0f));
    if (img) img->setFillAmount(std::min(img->fillAmount() + step, 1.0f));
    // The exact comparison works because std::min ends on 1.0f itself. Both the image and the
    // slider have to be present, and full_ keeps the call from being scheduled again each frame.
    if (!full_ && img && bar && img->fillAmount() == 1.0f && bar->value() == 1.0f) {
        full_ = true;
        if (loadobj) loadobj->setActive(false);
        // Called by text, the same name as the op in describe, so rename both together.
        invoke("StartMainCanvas", loadSceneAfter);
    }
}

void LogoPresetation::StartMainCanvas() {
    if (ExitCanvas) ExitCanvas->setActive(true);
    if (mainCanvas) mainCanvas->setActive(true);
    if (MainPanel) MainPanel->setActive(true);
    gameObject().setActive(false);
}

}  // namespace mw
