/*
 * Runs the fishing flight in two halves, each a coroutine. Fishing turns the controls off, aims
 * the walker and starts DelayPick, which times the take-off, the flight and the fish's leap. Drop
 * starts DelayDrop, which lands the gull, empties the beak and only then turns the controls on
 * again.
 */
#include "funmode/FishCaught.h"

#include "funmode/FunActivity.h"

namespace mw {

void FishCaught::describe(Describe<FishCaught>& d) {
    d.state("Df", &FishCaught::Df)
        .field("Player", &FishCaught::Player)
        .field("Anim", &FishCaught::Anim)
        .field("Target", &FishCaught::Target)
        .field("FlySound", &FishCaught::FlySound)
        .field("FishModel", &FishCaught::FishModel)
        .field("FishModelStartPosition", &FishCaught::FishModelStartPosition)
        .field("FishModel_Child", &FishCaught::FishModel_Child)
        .field("FishCaughtSound", &FishCaught::FishCaughtSound)
        .op("Fishing", &FishCaught::Fishing)
        .op("Drop", &FishCaught::Drop);
}
MW_REGISTER(FishCaught)

void FishCaught::start() {
    fun::hub(*this, Df);
}

void FishCaught::Fishing() {
    fun::controlsOff(*this, Df);
    setActive(Target, true);
    fun::placeAt(FishModel, FishModelStartPosition);
    fun::aimWalker(Player, Target);
    startCoroutine(DelayPick());
}

Routine FishCaught::DelayPick() {
    co_await wait(kTakeOff);
    fun::fly(Anim, true);
    setActive(FlySound, true);
    fun::motor(*this, false);
    fun::walkerMoving(Player, true);
    // kFlightAt counts from the start of the coroutine, so only the rest is waited: 2.32 - 1 =
    // 1.32 s.
    co_await wait(kFlightAt - kTakeOff);

    setActive(FlySound, true);
    setActive(FishModel, true);
    fun::walkerOn(Player, true);
    // Puts the leap 2.32 + 3 = 5.32 s after Fishing.
    co_await wait(kLeapAfter);

    // A fish already in the beak leaps no more.
    if (FishModel && FishModel->activeInHierarchy())
        if (Component* leaps = FishModel->getComponent("FishJumping")) leaps->callOp("Jumping");
}

void FishCaught::Drop() {
    startCoroutine(DelayDrop());
}

// Lands whether or not a fish was caught: the beak is emptied either way.
Routine FishCaught::DelayDrop() {
    // A fixed heading replaces whatever direction the flight ended in.
    transform().setEulerAngles(Vec3(0, -90, 0));
    fun::motor(*this, true);
    co_await wait(kLanding);

    setActive(FlySound, false);
    setActive(FishModel_Child, false);
    fun::walkerOn(Player, false);
    // Comes last, so the controls stay off until the landing is over.
    fun::controlsOn(*this, Df);
}

}  // namespace mw
