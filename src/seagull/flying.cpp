/*
 * Moves the seagull through the air by hand while its normal motor is off. flyingin starts a
 * flight by disabling the motor and lifting the bird clear of the ground. The button handlers then
 * only set flags, which update turns into motion on the next frame. FlyOFF asks for a landing by
 * arming Nofly, and update sinks the bird until the mover reports ground and calls flyingout,
 * which hands control back to the motor. Flying ends with the request, while flying_status lasts
 * until touchdown, so the two differ during the descent.
 */
#include "seagull/flying.h"

#include "gamecore/PrefKeys.h"
#include "gamecore/SoundManager.h"
#include "kits/CharacterMotorC.h"
#include "mission/QuestManager.h"
#include "mission/Tutorials.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterMover.h"
#include "platform/prefs/PrefStore.h"
#include "seagull/Sprint.h"

namespace mw {

void flying::describe(Describe<flying>& d) {
    d.field("btn_flyin", &flying::btn_flyin)
        .field("btn_flyout", &flying::btn_flyout)
        .field("btn_up", &flying::btn_up)
        .field("btn_down", &flying::btn_down)
        .state("up", &flying::up)
        .state("down", &flying::down)
        .state("left", &flying::left)
        .state("right", &flying::right)
        .state("flying_status", &flying::flying_status)
        .field("Questmanager", &flying::Questmanager)
        .state("pos_y", &flying::pos_y)
        .state("Flying", &flying::Flying)
        .field("Hero", &flying::Hero)
        .state("IsDead", &flying::IsDead)
        .field("Tutorial", &flying::Tutorial)
        .field("leftLimit", &flying::leftLimit)
        .field("rightLimit", &flying::rightLimit)
        .state("Nofly", &flying::Nofly)
        .state("autoland", &flying::autoland)
        .op("flyingin", &flying::flyingin)
        .op("FlyOFF", &flying::FlyOFF)
        .op("ups", &flying::ups)
        .op("dows", &flying::dows)
        .op("stop", &flying::stop)
        .op("Left", &flying::Left)
        .op("LeftUp", &flying::LeftUp)
        .op("Right", &flying::Right)
        .op("RightUp", &flying::RightUp)
        .op("flyingout", &flying::flyingout);
}
MW_REGISTER(flying)

namespace {
const char* trueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

Sprint* flying::sprint() const {
    return getComponent<Sprint>();
}

// The model (first child) carries the seagull's animator.
Animator* flying::animator() const {
    Transform& t = transform();
    // The first child is tried before the wider search, so an animator elsewhere below the seagull
    // is used only when that child has none.
    if (t.childCount() > 0)
        if (auto* a = t.child(0)->gameObject().getComponent<Animator>()) return a;
    return gameObject().getComponentInChildren<Animator>(true);
}

bool flying::steering() const {
    if (!Questmanager) return false;
    auto* q = Questmanager->getComponent<QuestManager>();
    return q && q->level().shows("steer");
}

int flying::tutorialProgress() const {
    if (!Questmanager) return 0;
    auto* t = Questmanager->getComponent<Tutorials>();
    return t ? t->progress : 0;
}

bool flying::tutorialRunning() const {
    // Any nonzero value stored under kTutorial ends the tutorial for good, whatever the level
    // says.
    if (!Tutorial || Prefs::getInt(prefkeys::kTutorial) != 0) return false;
    // Skipped, the tutorial is over for this level even though it comes back in the next one.
    auto* q = Questmanager ? Questmanager->getComponent<QuestManager>() : nullptr;
    // With no QuestManager to ask, the tutorial counts as running.
    return !q || q->tutorial;
}

// Whether landing may bring the take-off control back: only where the level offers a take-off
// (not on foot in level 0, not in the steering level after its forced landing), and never
// under the start box, where no control shows at all.
bool flying::takeOffOffered() const {
    auto* m = Questmanager ? Questmanager->getComponent<QuestManager>() : nullptr;
    // Both tests need a QuestManager; without one the take-off control is offered.
    if (m && !m->level().shows("takeOff")) return false;
    return !(m && m->infoBox && m->infoBox->activeInHierarchy());
}

// A null line skips only the log entry; the tutorial is still moved on through tutorialOk.
void flying::tutorialStep(const char* line) {
    if (line) logDebug(line);
    if (!Questmanager) return;
    if (auto* t = Questmanager->getComponent<Tutorials>()) t->invoke("tutorialOk", 0.01f);
}

void flying::setFlightLayer(float w) {
    if (Animator* a = animator()) a->setLayerWeight(1, w);
}

// An empty `on` changes gravity alone and leaves the motor enabled or disabled as it was. FlyOFF
// relies on this.
void flying::setMotor(float gravity, std::optional<bool> on) {
    auto* motor = getComponent<CharacterMotorC>();
    if (!motor) return;
    motor->movement.gravity = gravity;
    if (on) motor->setEnabled(*on);
}

void flying::soundOn(bool on) {
    SoundManager* s = Hero ? Hero->getComponent<SoundManager>() : nullptr;
    if (!s) return;
    if (on)
        s->Fly_Sound_On();
    else
        s->Fly_Sound_Off();
}

// Without a CharacterMover the position is shifted directly, and update then never sees the bird
// as grounded, so flyingout has to be called from elsewhere.
void flying::move(Vec3 motion) {
    if (auto* mover = getComponent<CharacterMover>())
        mover->move(motion);
    else
        transform().setPosition(transform().position() + motion);
}

void flying::start() {}

void flying::update() {
    const float dt = Time::deltaTime();
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame
    // climbs 5 * 0.02 = 0.1 units.
    if (up) move(kVec3Up * (kRate * dt));
    if (down) move(-kVec3Up * (kRate * dt));
    // On top of a held descend: 10 units per second while both hold.
    if (Nofly) move(-kVec3Up * (kRate * dt));

    auto* mover = getComponent<CharacterMover>();
    // Read after the vertical moves above, so a descent that reaches the ground ends in the same
    // frame.
    const bool grounded = mover && mover->isGrounded();
    // flyingout clears flying_status, so one landing runs this branch once. Nofly is cleared after
    // the call because flyingout still logs it.
    if (grounded && flying_status) {
        flyingout();
        Nofly = false;
        logDebug("grounded");
    } else if (grounded && Nofly) {
        // A landing asked for on the ground would otherwise stay armed and pull the next
        // take-off straight back down.
        Nofly = false;
    }

    const Vec3 pos = transform().position();
    auto near = [&](const Ref<GameObject>& limit) {
        // The gap is the straight-line distance, height included: a limit 6 units sideways and 2
        // units lower is about 6.3 away and stops the drift. A limit that isn't set stops nothing.
        return limit && glm::length(limit->transform().position() - pos) < kLimitGap;
    };
    // Left drifts along the transform's positive right axis and is therefore checked against
    // rightLimit; the right branch mirrors this with leftLimit. Swap the signs and the limits
    // together or not at all.
    if (left) {
        if (near(rightLimit)) return;
        move(transform().right() * (kRate * dt));
    }
    if (right) {
        if (near(leftLimit)) return;
        move(transform().right() * (-kRate * dt));
    }
}

void flying::flyingin() {
    logDebug(std::to_string(tutorialProgress()) + "=p flying");
    // While the tutorial runs, this only advances it and leaves the climb, descend and land
    // buttons untouched; a steering level doesn't show them either.
    if (tutorialRunning()) {
        tutorialStep(nullptr);
    } else if (!steering()) {
        setActive(btn_up, true);
        setActive(btn_down, true);
        setActive(btn_flyout, true);
    }
    if (Sprint* s = sprint()) s->OnSprint();
    Flying = true;
    soundOn(true);
    flying_status = true;
    // A climb or descent held from before must not carry over into the new flight.
    up = down = false;
    setActive(btn_flyin, false);
    setFlightLayer(1);
    // The motor goes off before the lift, with gravity at 0, so that it doesn't work against the
    // moves made in update.
    setMotor(0, false);
    // One whole unit, so the next ground test already finds it in the air.
    move(kVec3Up);
}

void flying::FlyOFF() {
    logDebug(std::to_string(tutorialProgress()) + "=p off");
    if (tutorialRunning()) tutorialStep("Out 2");
    // flying_status stays true on purpose: update needs it to recognise the touchdown and call
    // flyingout. The flight layer also stays on until then.
    Nofly = true;
    if (Sprint* s = sprint()) s->OffSprint();
    Flying = false;
    soundOn(false);
    setActive(btn_up, false);
    setActive(btn_down, false);
    setActive(btn_flyout, false);
    // Gravity back at once, but the motor stays off: the descent is the fixed rate above.
    setMotor(kGravity, std::nullopt);
}

void flying::ups() {
    up = true;
    down = false;
}

void flying::dows() {
    up = false;
    down = true;
}

void flying::stop() {
    logDebug(std::to_string(tutorialProgress()) + "=p Stop");
    if (tutorialRunning()) tutorialStep("stop");
    // Only vertical motion stops here; a sideways drift goes on until LeftUp or RightUp.
    up = down = false;
    pos_y = transform().position().y;
}

void flying::Left() {
    left = true;
    right = false;
}

// A release clears its own flag only. If Right was pressed in the meantime, letting go of Left
// doesn't interrupt the new drift.
void flying::LeftUp() {
    left = false;
}

void flying::Right() {
    left = false;
    right = true;
}

void flying::RightUp() {
    right = false;
}

void flying::flyingout() {
    if (!tutorialRunning()) {
        setActive(btn_up, false);
        setActive(btn_down, false);
        setActive(btn_flyout, false);
        // Logs True when FlyOFF asked for this landing and False when the bird simply touched the
        // ground.
        logDebug(std::string("value ") + trueFalse(Nofly));
        if (takeOffOffered()) setActive(btn_flyin, true);
    } else {
        logDebug("Out");
    }
    if (Sprint* s = sprint()) s->OffSprint();
    Flying = false;
    soundOn(false);
    flying_status = false;
    up = down = false;
    // With IsDead set, the flight layer keeps its current weight.
    if (!IsDead) setFlightLayer(0);
    // Undoes the motor change made in flyingin: gravity back to 30 and the motor enabled again.
    setMotor(kGravity, true);
}

}  // namespace mw
