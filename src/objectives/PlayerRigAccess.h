#pragma once

#include "mission/QuestManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "seagull/dogsactive.h"
#include "seagull/gameplay.h"

namespace mw::rig {

// The scripted pick and sit both reach the walking seagull through the rig on the mission
// manager's object.
inline dogsactive* of(QuestManager* q) {
    return q ? q->getComponent<dogsactive>() : nullptr;
}

inline int modelIndex() {
    return gameplay::count;
}

inline Animator* seagullAnimator(QuestManager* q) {
    dogsactive* r = of(q);
    if (!r) return nullptr;
    const auto i = static_cast<size_t>(modelIndex());
    return i < r->Anim.size() ? r->Anim[i].get() : nullptr;
}

// Stops the walk and sets the seagull down at `spot`.
inline void placeSeagull(QuestManager* q, GameObject* spot, const char* who) {
    if (Animator* anim = seagullAnimator(q)) {
        anim->setBool("run", false);
        anim->setBool("walk", false);
    }
    dogsactive* r = of(q);
    if (!r || !r->germanshepherds || !spot) {
        logError(std::string(who) + ": no seagull or no spot to place it at");
        return;
    }
    r->germanshepherds->transform().setPositionAndRotation(spot->transform().position(),
                                                           spot->transform().rotation());
}

}  // namespace mw::rig
