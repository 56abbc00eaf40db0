/*
 * Moves the gull behind a white flash and then reports the quest step. Fading() locks the
 * controls, fades to white for a second, places the gull, fades back for another and unlocks.
 * Success() reports a second later, and `isSuccess` lets Fading() start it only once.
 */
#include "cutscenes/ChangeCloth.h"

#include "cutscenes/CutsceneSteps.h"

namespace mw {

void ChangeCloth::describe(Describe<ChangeCloth>& d) {
    d.field("QuestM", &ChangeCloth::QuestM)
        .field("WhiteScreen", &ChangeCloth::WhiteScreen)
        .field("PlayerPosition", &ChangeCloth::PlayerPosition)
        .field("isSuccess", &ChangeCloth::isSuccess)
        .op("Execute", &ChangeCloth::Execute)
        .op("Success", &ChangeCloth::Success)
        .op("Fadein", &ChangeCloth::Fadein)
        .op("FadeOut", &ChangeCloth::FadeOut);
}
MW_REGISTER(ChangeCloth)

void ChangeCloth::start() {
    cutscene::questOf(*this, QuestM);
}

void ChangeCloth::Execute() {
    startCoroutine(Fading());
}

void ChangeCloth::Success() {
    startCoroutine(SuccessDelay());
}

void ChangeCloth::Fadein() {
    if (Graphic* white = cutscene::whiteOf(WhiteScreen)) white->crossFadeAlpha(1.0f, 1.0f, false);
}

void ChangeCloth::FadeOut() {
    if (Graphic* white = cutscene::whiteOf(WhiteScreen)) white->crossFadeAlpha(0.0f, 1.0f, true);
}

Routine ChangeCloth::Fading() {
    if (QuestManager* q = cutscene::questOf(*this, QuestM)) q->ControlsOff();
    setActive(WhiteScreen, true);
    // Starts the overlay clear; left opaque from before, it would cover the scene at once instead
    // of fading in.
    if (Graphic* white = cutscene::whiteOf(WhiteScreen)) white->setAlpha(0.0f);
    Fadein();
    co_await wait(1.0f);
    // Done when the fade to white has had its full second, so the jump to the new place isn't
    // seen.
    cutscene::placeActiveSeagull(cutscene::questOf(*this, QuestM), PlayerPosition, "ChangeCloth");
    FadeOut();
    co_await wait(1.0f);
    // Must wait for the fade out to finish, or the white would vanish abruptly.
    setActive(WhiteScreen, false);
    if (QuestManager* q = cutscene::questOf(*this, QuestM)) q->ControlsOn();
    if (isSuccess) {
        isSuccess = false;
        Success();
    }
}

Routine ChangeCloth::SuccessDelay() {
    co_await wait(1.0f);
    cutscene::reportSuccess(*this, cutscene::questOf(*this, QuestM));
}

}  // namespace mw
