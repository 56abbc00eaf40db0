/*
 * Runs the menu tutorial as two timed batches of pictures. StartTutorial() swaps the main panel
 * for the tutorial panel, turns the controls off and starts the first batch; SecondTutorial()
 * clears those pictures and starts the next. TutorialOff() restores the panel and the controls.
 */
#include "flow/TutorialMainMenu.h"

#include "gamecore/ControlsLock.h"

namespace mw {

void TutorialMainMenu::describe(Describe<TutorialMainMenu>& d) {
    d.field("TutorialPanel", &TutorialMainMenu::TutorialPanel)
        .field("First_TutorialImages", &TutorialMainMenu::First_TutorialImages)
        .field("MainPanel", &TutorialMainMenu::MainPanel)
        .op("StartTutorial", &TutorialMainMenu::StartTutorial)
        .op("SecondTutorial", &TutorialMainMenu::SecondTutorial)
        .op("TutorialOff", &TutorialMainMenu::TutorialOff);
}
MW_REGISTER(TutorialMainMenu)

void TutorialMainMenu::hubControls(bool on) {
    if (on)
        controlslock::on();
    else
        controlslock::off();
}

// Waits before each picture, so showBatch(5) shows picture 5 after one second and picture 9 after
// five. An empty or absent slot still uses up its second.
Routine TutorialMainMenu::showBatch(int first) {
    for (int i = first; i < first + 5; ++i) {
        co_await wait(1.0f);
        if (static_cast<size_t>(i) < First_TutorialImages.size() &&
            First_TutorialImages[static_cast<size_t>(i)])
            First_TutorialImages[static_cast<size_t>(i)]->setActive(true);
    }
}

void TutorialMainMenu::StartTutorial() {
    if (MainPanel) MainPanel->setActive(false);
    hubControls(false);
    if (TutorialPanel) TutorialPanel->setActive(true);
    // Both batches share batch_, so a restart ends the running one first and two routines never
    // fill the panel together.
    stopCoroutine(batch_);
    batch_ = startCoroutine(showBatch(0));
}

void TutorialMainMenu::SecondTutorial() {
    for (size_t i = 0; i < 5 && i < First_TutorialImages.size(); ++i)
        if (First_TutorialImages[i]) First_TutorialImages[i]->setActive(false);
    // A first batch still appearing would put its pictures over the second one.
    stopCoroutine(batch_);
    batch_ = startCoroutine(showBatch(5));
}

void TutorialMainMenu::TutorialOff() {
    if (MainPanel) MainPanel->setActive(true);
    hubControls(true);
    if (TutorialPanel) TutorialPanel->setActive(false);
}

}  // namespace mw
