#pragma once

#include "platform/core/Math.h"

namespace mw {

class GameObject;
class Animator;

// What the mission side asks of the seagull rig: take-off, flight state, the follow camera,
// the rig's components and the model in play. Kept in one place so the mission code reads
// as the level's rules.
namespace seagull {
void takeOff(GameObject* hero);
bool inFlight(GameObject* hero);     // the flight controller's flying_status
bool flightSound(GameObject* hero);  // its Flying flag
void placeAt(GameObject& player, Vec3 position, Quat rotation);
void followCamera(GameObject& mainCam, bool on);
void rigComponents(GameObject& manager, bool on);
int modelIndex();
// The rig's animator of the model in play (dogsactive.Anim[gameplay.count]).
Animator* rigAnimator(GameObject& manager);
}  // namespace seagull

}  // namespace mw
