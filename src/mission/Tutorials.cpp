/*
 * Steps through the children of tutorialPanel, one for each tutorialOk call, with progress holding
 * the index of the next step to show. Running past the last step, or calling Skip, hides the panel
 * and hands the stored quest number to the QuestManager, which sets up the level.
 */
#include "mission/Tutorials.h"

#include "gamecore/PrefKeys.h"
#include "mission/QuestManager.h"
#include "mission/SeagullLink.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void Tutorials::describe(Describe<Tutorials>& d) {
    d.field("SkipButton", &Tutorials::SkipButton)
        .field("tutorialPanel", &Tutorials::tutorialPanel)
        .state("progress", &Tutorials::progress)
        .op("tutorialOk", &Tutorials::tutorialOk)
        .op("Skip", &Tutorials::Skip);
}
MW_REGISTER(Tutorials)

QuestManager* Tutorials::manager() const {
    // The manager is looked up on this component's own object; callers test for null.
    return getComponent<QuestManager>();
}

void Tutorials::tutorialOk() {
    QuestManager* qm = manager();
    const int n = tutorialPanel ? tutorialPanel->transform().childCount() : 0;
    // With three steps, progress 0, 1 and 2 show them and the fourth call, at 3, lands here. A
    // missing panel counts as no steps, so the first call ends the tutorial at once.
    if (progress > n - 1) {
        Prefs::setInt(prefkeys::kTutorial, 1);
        // The follow camera rests until the start box's OK turns it back on.
        if (qm && qm->MainCam) seagull::followCamera(*qm->MainCam, false);
        if (qm) qm->setQuestID(Prefs::getInt(prefkeys::kQuest));
        if (tutorialPanel) tutorialPanel->setActive(false);
        if (SkipButton) SkipButton->setActive(false);
        return;
    }
    if (!tutorialPanel) return;
    tutorialPanel->setActive(true);
    // The skip control belongs to the running tutorial only.
    if (SkipButton) SkipButton->setActive(true);
    Transform& steps = tutorialPanel->transform();
    steps.child(progress)->gameObject().setActive(true);
    // The joystick is on show for the first step only; moving to the second turns it off again.
    if (progress == 0 && qm && qm->Joystick) qm->Joystick->setActive(true);
    if (progress > 0) {
        steps.child(progress - 1)->gameObject().setActive(false);
        if (progress == 1 && qm && qm->Joystick) qm->Joystick->setActive(false);
    }
    progress += 1;
}

void Tutorials::Skip() {
    if (SkipButton) SkipButton->setActive(false);
    if (QuestManager* qm = manager()) qm->setQuestID(Prefs::getInt(prefkeys::kQuest));
    if (tutorialPanel) tutorialPanel->setActive(false);
}

}  // namespace mw
