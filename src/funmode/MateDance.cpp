/*
 * Plays a fixed four-second dance: Dance_Feature starts a coroutine that takes the controls off,
 * shows and places the mate, runs the hearts and the sound, then hides the mate and gives the
 * controls back.
 */
#include "funmode/MateDance.h"

#include "funmode/FunActivity.h"
#include "platform/anim/Animator.h"

namespace mw {

void MateDance::describe(Describe<MateDance>& d) {
    d.state("Df", &MateDance::Df)
        .field("Mate_Model", &MateDance::Mate_Model)
        .field("Mate_Position", &MateDance::Mate_Position)
        .field("Anim", &MateDance::Anim)
        .field("HeartParticles", &MateDance::HeartParticles)
        .field("DanceSound", &MateDance::DanceSound)
        .op("Dance_Feature", &MateDance::Dance_Feature);
}
MW_REGISTER(MateDance)

void MateDance::start() {
    fun::hub(*this, Df);
}

void MateDance::Dance_Feature() {
    startCoroutine(DanceDelay());
}

// The hearts show from second 1 to second 3, inside the dance, which runs from 0 to 4; the
// controls return last.
Routine MateDance::DanceDelay() {
    fun::controlsOff(*this, Df);
    setActive(Mate_Model, true);
    fun::placeAt(Mate_Model, Mate_Position);
    if (Anim) Anim->setBool("Dance", true);
    co_await wait(1);

    setActive(HeartParticles, true);
    fun::playOnce(*this, DanceSound);
    co_await wait(2);

    setActive(HeartParticles, false);
    co_await wait(1);

    if (Anim) Anim->setBool("Dance", false);
    setActive(Mate_Model, false);
    fun::controlsOn(*this, Df);
}

}  // namespace mw
