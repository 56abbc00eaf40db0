/*
 * Flies the object straight at one point of patrollingPoints after another, at a constant speed.
 * update measures what is left to the current point and calls advance when that is under one unit;
 * advance goes on to the next point or halts the flight through stop. OpenWindow ends a halt and
 * sends the flight to index 2. Enabling and starting share one reset, and onEnable also clears
 * stop.
 */
#include "funmode/IndoorCutsceneManager.h"

#include "kits/CharacterMotorC.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMover.h"

namespace mw {

void IndoorCutsceneManager::describe(Describe<IndoorCutsceneManager>& d) {
    d.field("startPos", &IndoorCutsceneManager::startPos)
        .field("isPatrolling", &IndoorCutsceneManager::isPatrolling)
        .field("patrollingPoints", &IndoorCutsceneManager::patrollingPoints)
        .field("anim", &IndoorCutsceneManager::anim)
        .field("windowhitSound", &IndoorCutsceneManager::windowhitSound)
        .state("currentIndex", &IndoorCutsceneManager::currentIndex)
        .state("stop", &IndoorCutsceneManager::stop)
        .op("OpenWindow", &IndoorCutsceneManager::OpenWindow)
        .op("Menu", &IndoorCutsceneManager::Menu)
        .op("SetRot", &IndoorCutsceneManager::SetRot)
        .op("hitWindow", &IndoorCutsceneManager::hitWindow);
}
MW_REGISTER(IndoorCutsceneManager)

void IndoorCutsceneManager::motor(bool on) {
    if (auto* m = getComponent<CharacterMotorC>()) m->setEnabled(on);
}

void IndoorCutsceneManager::setFly(bool on) {
    if (anim) anim->setBool("Fly", on);
}

// The motor is switched off so that it does not drive the seagull while update does; advance
// switches it on again at the landing.
void IndoorCutsceneManager::startFlight() {
    characterController = Ref<CharacterMover>(getComponent<CharacterMover>());
    motor(false);
    if (startPos) transform().setPosition(startPos->transform().position());
    currentIndex = 0;
    setFly(true);
}

void IndoorCutsceneManager::onEnable() {
    startFlight();
    stop = false;
    logDebug("call onenable");
}

void IndoorCutsceneManager::start() {
    startFlight();
}

// Turning needs a direction, so a missing point, or one closer than 1e-4, leaves the rotation as
// it is.
void IndoorCutsceneManager::face(int index) {
    if (index < 0 || static_cast<size_t>(index) >= patrollingPoints.size() || !patrollingPoints[index])
        return;
    Vec3 to = patrollingPoints[static_cast<size_t>(index)]->transform().position();
    if (glm::length(to - transform().position()) > 1e-4f) transform().lookAt(to);
}

void IndoorCutsceneManager::update() {
    const size_t i = static_cast<size_t>(currentIndex);
    if (isPatrolling && !stop && i < patrollingPoints.size() && patrollingPoints[i]) {
        distance = patrollingPoints[i]->transform().position() - transform().position();
        // Normalizing a zero vector gives NaN, so exactly on the point the step is zero.
        const Vec3 step = glm::length(distance) > 1e-6f ? glm::normalize(distance) : Vec3(0.0f);
        // step is already taken, so the frame of arrival still moves towards the old point, even
        // when advance has just set stop.
        if (glm::length(distance) < 1.0f) advance();
        const Vec3 motion = step * kSpeed * world().deltaTime();
        if (characterController)
            characterController->move(motion);
        else
            transform().setPosition(transform().position() + motion);
    }
    // Kept outside the patrol test, because a halted flight skips that block and this is what gets
    // it going again.
    if (Input::getKey("w")) OpenWindow();
}

void IndoorCutsceneManager::advance() {
    if (currentIndex == 1) {
        stop = true;
        setFly(false);
        invoke("hitWindow", 0.5f);
    } else if (currentIndex == 2) {
        setFly(false);
        // face(2) below turns the seagull at once; 0.2 s later SetRot replaces that with the fixed
        // rotation.
        invoke("SetRot", 0.2f);
        motor(true);
        stop = true;
        face(2);
    } else {
        currentIndex += 1;
        face(currentIndex);
    }
}

void IndoorCutsceneManager::hitWindow() {
    if (anim) anim->play("idle_eat");
    if (windowhitSound)
        if (auto* src = getComponent<AudioSource>()) src->playOneShot(windowhitSound);
}

void IndoorCutsceneManager::OpenWindow() {
    setFly(true);
    currentIndex = 2;
    stop = false;
}

void IndoorCutsceneManager::SetRot() {
    transform().setEulerAngles(Vec3(0, -90, 0));
}

void IndoorCutsceneManager::Menu() {
    world().loadScene("MainMenu");
}

}  // namespace mw
