#pragma once

// Steps the level cutscenes share: finding the mission manager, setting the active gull at a
// spot, and reporting the level's "Success" target.

#include <string>

#include "mission/QuestManager.h"
#include "objectives/PlayerRigAccess.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"

namespace mw::cutscene {

inline QuestManager* questOf(Component& self, Ref<QuestManager>& field) {
    if (!field) field = Ref<QuestManager>(self.world().findObjectOfType<QuestManager>());
    return field.get();
}

// The gull takes the spot's position, then its rotation.
inline void placeActiveSeagull(QuestManager* q, const Ref<GameObject>& spot, const char* who) {
    dogsactive* r = rig::of(q);
    if (!r || !r->germanshepherds || !spot) {
        logError(std::string(who) + ": no seagull or no spot to place it at");
        return;
    }
    Transform& t = r->germanshepherds->transform();
    t.setPosition(spot->transform().position());
    t.setRotation(spot->transform().rotation());
}

// The level counts a target named "Success"; the stand-in object only carries the name.
inline void reportSuccess(Component& self, QuestManager* q) {
    GameObject& token = self.world().createObject("Success");
    if (q) q->targetKilled(Ref<GameObject>(&token));
    self.world().destroy(token);
}

// The image of a full-screen white fade.
inline Graphic* whiteOf(const Ref<GameObject>& screen) {
    if (!screen) return nullptr;
    return screen->getComponent<Graphic>();
}

}  // namespace mw::cutscene
