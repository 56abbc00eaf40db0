/*
 * Runs a balloon flight in three calls: FlyOn locks the controls and takes off, Smash halts the
 * walker for the burst, and FlyOff lands and unlocks. All three switch the walker on Player, and
 * FlyOn leaves the controls off until a landing turns them on.
 */
#include "funmode/SmashBallons.h"

#include "funmode/FunActivity.h"

namespace mw {

void SmashBallons::describe(Describe<SmashBallons>& d) {
    d.state("Df", &SmashBallons::Df)
        .field("Player", &SmashBallons::Player)
        .field("Anim", &SmashBallons::Anim)
        .field("Target", &SmashBallons::Target)
        .field("FlySound", &SmashBallons::FlySound)
        .field("BallonModel", &SmashBallons::BallonModel)
        .field("BallonParticles", &SmashBallons::BallonParticles)
        .field("InstPoint", &SmashBallons::InstPoint)
        .field("BallonSmashSound", &SmashBallons::BallonSmashSound)
        .op("FlyOn", &SmashBallons::FlyOn)
        .op("Smash", &SmashBallons::Smash)
        .op("FlyOff", &SmashBallons::FlyOff);
}
MW_REGISTER(SmashBallons)

void SmashBallons::start() {
    fun::hub(*this, Df);
}

void SmashBallons::FlyOn() {
    fun::controlsOff(*this, Df);
    fun::takeOff(*this, Player, Anim, Target, FlySound);
    setActive(BallonModel, true);
}

void SmashBallons::Smash() {
    startCoroutine(DelaySmash());
}

// The bursts stay; their own lifetime removes them.
Routine SmashBallons::DelaySmash() {
    if (Anim) Anim->setBool("Snatch", true);
    // The walker stands still for 0.6 s in all: the balloon vanishes at 0, the sound plays at 0.2
    // and the flight resumes at 0.6.
    fun::pause(Player, true);
    setActive(BallonModel, false);
    if (BallonParticles && InstPoint)
        world().instantiate(*BallonParticles, InstPoint->transform().position(),
                            InstPoint->transform().rotation());
    co_await wait(0.2f);

    fun::playOnce(*this, BallonSmashSound);
    co_await wait(0.4f);

    if (Anim) Anim->setBool("Snatch", false);
    fun::pause(Player, false);
}

// Also turns the motor back on, which the take-off had switched off.
void SmashBallons::FlyOff() {
    fun::land(*this, Player, Anim, FlySound, Df);
}

}  // namespace mw
