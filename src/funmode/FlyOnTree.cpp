/*
 * Takes the gull to a perch and back in three calls: FlyOn turns the controls off and starts the
 * flight, SitOnTree interrupts it for kPerch seconds, and FlyOff hands over to the shared landing.
 */
#include "funmode/FlyOnTree.h"

#include "funmode/FunActivity.h"

namespace mw {

void FlyOnTree::describe(Describe<FlyOnTree>& d) {
    d.state("Df", &FlyOnTree::Df)
        .field("Player", &FlyOnTree::Player)
        .field("Anim", &FlyOnTree::Anim)
        .field("Target", &FlyOnTree::Target)
        .field("FlySound", &FlyOnTree::FlySound)
        .op("FlyOn", &FlyOnTree::FlyOn)
        .op("SitOnTree", &FlyOnTree::SitOnTree)
        .op("FlyOff", &FlyOnTree::FlyOff);
}
MW_REGISTER(FlyOnTree)

void FlyOnTree::start() {
    fun::hub(*this, Df);
}

void FlyOnTree::FlyOn() {
    fun::controlsOff(*this, Df);
    fun::takeOff(*this, Player, Anim, Target, FlySound);
}

void FlyOnTree::SitOnTree() {
    startCoroutine(DelaySitOnTree());
}

// The lines after the wait undo the four switches before it, in the same order; a switch added to
// one half needs its counterpart in the other.
Routine FlyOnTree::DelaySitOnTree() {
    fun::fly(Anim, false);
    setActive(FlySound, false);
    fun::motor(*this, true);
    fun::pause(Player, true);
    co_await wait(kPerch);

    // On to the marker's next target.
    fun::fly(Anim, true);
    setActive(FlySound, true);
    fun::motor(*this, false);
    fun::pause(Player, false);
}

void FlyOnTree::FlyOff() {
    fun::land(*this, Player, Anim, FlySound, Df);
}

}  // namespace mw
