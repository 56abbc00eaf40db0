/*
 * Handles a flight in which the walker on Player does the moving and Snatch is a stop on the way.
 * The controls are off from FlyOn until FlyOff, through the stop as well.
 */
#include "funmode/SnatchFood.h"

#include "funmode/FunActivity.h"

namespace mw {

void SnatchFood::describe(Describe<SnatchFood>& d) {
    d.state("Df", &SnatchFood::Df)
        .field("Player", &SnatchFood::Player)
        .field("Anim", &SnatchFood::Anim)
        .field("Target", &SnatchFood::Target)
        .field("FlySound", &SnatchFood::FlySound)
        .field("KidAnim", &SnatchFood::KidAnim)
        .field("HumanSound", &SnatchFood::HumanSound)
        .op("FlyOn", &SnatchFood::FlyOn)
        .op("Snatch", &SnatchFood::Snatch)
        .op("FlyOff", &SnatchFood::FlyOff);
}
MW_REGISTER(SnatchFood)

void SnatchFood::start() {
    fun::hub(*this, Df);
}

void SnatchFood::FlyOn() {
    fun::controlsOff(*this, Df);
    fun::takeOff(*this, Player, Anim, Target, FlySound);
}

void SnatchFood::Snatch() {
    startCoroutine(DelaySnatch());
}

Routine SnatchFood::DelaySnatch() {
    if (Anim) Anim->setBool("Snatch", true);
    if (KidAnim) KidAnim->setBool("Waving", true);
    // Holds the walker for 0.6 + 0.6 = 1.2 seconds, with the sound at the midpoint.
    fun::pause(Player, true);
    co_await wait(0.6f);

    fun::playOnce(*this, HumanSound);
    co_await wait(0.6f);

    if (Anim) Anim->setBool("Snatch", false);
    fun::pause(Player, false);
    // The walker is already released, so the flight goes on while the child waves for two more
    // seconds, 3.2 in all.
    co_await wait(2);

    if (KidAnim) KidAnim->setBool("Waving", false);
}

void SnatchFood::FlyOff() {
    fun::land(*this, Player, Anim, FlySound, Df);
}

}  // namespace mw
