/*
 * Chooses once, at start, which buildings stand, from the mission manager's level number. The
 * terrain and the house exclude each other, and the four other buildings go off whichever of the
 * two is picked. Without a manager, or at an unlisted level, every object keeps the state it has
 * in the scene.
 */
#include "objectives/Terrainobj.h"

#include "mission/QuestManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace mw {

void Terrainobj::describe(Describe<Terrainobj>& d) {
    d.field("Terrain", &Terrainobj::Terrain)
        .field("SuperMarket", &Terrainobj::SuperMarket)
        .field("House", &Terrainobj::House)
        .field("Club", &Terrainobj::Club)
        .field("Cafe", &Terrainobj::Cafe)
        .field("Office", &Terrainobj::Office)
        .field("CafeOutDoor", &Terrainobj::CafeOutDoor)
        .field("QuestM", &Terrainobj::QuestM);
}
MW_REGISTER(Terrainobj)

void Terrainobj::start() {
    if (!QuestM) QuestM = Ref<QuestManager>(world().findObjectOfType<QuestManager>());
    if (!QuestM) {
        logError("Terrainobj: no mission manager for " + gameObject().path());
        return;
    }
    bool terrain = false;
    switch (QuestM->levelno) {
        case 0:
        case 3:
        case 6:
        case 7:
        case 8:
        case 9:
            terrain = true;
            break;
        case 1:
        case 2:
        case 4:
        case 5:
            break;
        default:
            return;  // the beach and the sea keep the scene as it stands
    }
    // Level 4 leaves `terrain` false, so Terrain goes off and House on; level 6 does the reverse.
    setActive(Terrain, terrain);
    setActive(House, !terrain);
    for (const auto* other : {&SuperMarket, &Club, &Cafe, &Office})
        setActive(*other, false);
}

}  // namespace mw
