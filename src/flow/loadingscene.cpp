/*
 * Loads levelName in the background and polls it once a frame from a coroutine begun in start().
 * The slider and the fill image are each optional and are looked up again on every pass. loadobj
 * is hidden only after a successful load.
 */
#include "flow/loadingscene.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace mw {

void loadingscene::describe(Describe<loadingscene>& d) {
    d.field("levelName", &loadingscene::levelName)
        .field("loadobj", &loadingscene::loadobj)
        .field("loadingBarFiller", &loadingscene::loadingBarFiller)
        .field("Slider", &loadingscene::Slider);
}
MW_REGISTER(loadingscene)

void loadingscene::start() {
    startCoroutine(loadLevel());
}

Routine loadingscene::loadLevel() {
    // Held in the coroutine's own frame, so the load object stays alive across each wait.
    std::shared_ptr<AsyncLoad> load = world().loadSceneAsync(levelName);
    while (!load->isDone()) {
        // The member named Slider hides the class inside this scope, hence the mw:: qualifier.
        mw::Slider* slider = Slider ? Slider->getComponent<mw::Slider>() : nullptr;
        Image* fill = loadingBarFiller ? loadingBarFiller->getComponent<Image>() : nullptr;
        if (slider) slider->setValue(slider->value() + load->progress());
        if (fill) fill->setFillAmount(fill->fillAmount() + load->progress());
        if (slider && fill && slider->value() > 0.8f && fill->fillAmount() > 0.8f) {
            slider->setValue(1.0f);
            fill->setFillAmount(1.0f);
        }
        // Gives control back between polls; without it the loop would hold the frame until the
        // load ended.
        co_await nextFrame();
    }
    // A scene that cannot be read stays on this screen with its error logged, not "complete".
    if (load->failed()) co_return;
    logDebug("Loading complete");
    if (loadobj) loadobj->setActive(false);
}

}  // namespace mw
