/*
 * Throws a frisbee and sends the gull after it. Frisbee_Throw turns the controls off, aims the
 * walker, launches the model and starts DelayPick, which times the take-off and the start of the
 * flight. Drop is the other half: DelayDrop lands the gull, hides the carried frisbee and gives
 * the controls back.
 */
#include "funmode/FrisbeeFeature.h"

#include "funmode/FrisbeeWorking.h"
#include "funmode/FunActivity.h"

namespace mw {

void FrisbeeFeature::describe(Describe<FrisbeeFeature>& d) {
    d.state("Df", &FrisbeeFeature::Df)
        .field("Player", &FrisbeeFeature::Player)
        .field("Anim", &FrisbeeFeature::Anim)
        .field("Target", &FrisbeeFeature::Target)
        .field("FlySound", &FrisbeeFeature::FlySound)
        .field("FrisbeeModel", &FrisbeeFeature::FrisbeeModel)
        .field("FrisbeePosition", &FrisbeeFeature::FrisbeePosition)
        .field("FrisbeeModel_Child", &FrisbeeFeature::FrisbeeModel_Child)
        .field("FrisbeeSound", &FrisbeeFeature::FrisbeeSound)
        .op("Frisbee_Throw", &FrisbeeFeature::Frisbee_Throw)
        .op("Drop", &FrisbeeFeature::Drop);
}
MW_REGISTER(FrisbeeFeature)

void FrisbeeFeature::start() {
    fun::hub(*this, Df);
}

void FrisbeeFeature::Frisbee_Throw() {
    fun::controlsOff(*this, Df);
    setActive(Target, true);
    fun::placeAt(FrisbeeModel, FrisbeePosition);
    fun::aimWalker(Player, Target);
    // Shown before Hit is called, so the throw begins on an active object.
    setActive(FrisbeeModel, true);
    if (auto* f = FrisbeeModel ? FrisbeeModel->getComponent<FrisbeeWorking>() : nullptr) f->Hit();
    fun::playOnce(*this, FrisbeeSound);
    startCoroutine(DelayPick());
}

Routine FrisbeeFeature::DelayPick() {
    co_await wait(kTakeOff);
    fun::fly(Anim, true);
    setActive(FlySound, true);
    fun::motor(*this, false);
    fun::walkerMoving(Player, true);
    // kFlightAt is measured from the start of the coroutine, so the time already spent on the
    // take-off is subtracted.
    co_await wait(kFlightAt - kTakeOff);

    setActive(FlySound, true);
    fun::walkerOn(Player, true);
}

void FrisbeeFeature::Drop() {
    startCoroutine(DelayDrop());
}

Routine FrisbeeFeature::DelayDrop() {
    // Sets one fixed landing heading, whichever way the gull came in.
    transform().setEulerAngles(Vec3(0, -90, 0));
    fun::motor(*this, true);
    co_await wait(kLanding);

    setActive(FlySound, false);
    setActive(FrisbeeModel_Child, false);
    fun::walkerOn(Player, false);
    // Kept after the landing wait and the clean-up, so the controls return only once the frisbee
    // is out of the beak.
    fun::controlsOn(*this, Df);
}

}  // namespace mw
