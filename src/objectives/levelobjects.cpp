/*
 * Wakes what the player needs next when a scene event fires, chosen by the level number of the
 * QuestManager on the same object. Execute shows the next point and, in some levels, sends an
 * actor walking through its patrolling component. Clapping stands apart: it needs no level number
 * and only starts the clap animations and their sound. Both are registered as ops, so they can be
 * called by name.
 */
#include "objectives/levelobjects.h"

#include "mission/NotifyManager.h"
#include "mission/QuestManager.h"
#include "mission/SeagullLink.h"
#include "platform/anim/Animator.h"

namespace mw {

void levelobjects::describe(Describe<levelobjects>& d) {
    d.field("ShopKeeper", &levelobjects::ShopKeeper)
        .field("Cloth_ChangePoint", &levelobjects::Cloth_ChangePoint)
        .field("KeyPoint", &levelobjects::KeyPoint)
        .field("Pet_PickPoint", &levelobjects::Pet_PickPoint)
        .field("Drive_Point", &levelobjects::Drive_Point)
        .field("ShopKeeper_Level7", &levelobjects::ShopKeeper_Level7)
        .field("Cloth_ChangePoint_Level7", &levelobjects::Cloth_ChangePoint_Level7)
        .field("Director_Model", &levelobjects::Director_Model)
        .field("TalkPoint", &levelobjects::TalkPoint)
        .field("PickPoint", &levelobjects::PickPoint)
        .field("AnimLevel8", &levelobjects::AnimLevel8)
        .field("ClapSound", &levelobjects::ClapSound)
        .field("Kid", &levelobjects::Kid)
        .field("CutCakePoint", &levelobjects::CutCakePoint)
        .field("Female_Model", &levelobjects::Female_Model)
        .field("Male_Model", &levelobjects::Male_Model)
        .field("CarPoint", &levelobjects::CarPoint)
        .state("count", &levelobjects::count)
        .op("Execute", &levelobjects::Execute)
        .op("Clapping", &levelobjects::Clapping);
}
MW_REGISTER(levelobjects)

// The waypoint walker on a level's actor: switched on and set moving.
void levelobjects::walk(GameObject* walker) {
    // The walker is reached by component and op name, so this file needs no patrolling header;
    // renaming either string's counterpart would break the link at run time, not at compile time.
    // An empty reference or an actor without the component is passed over.
    if (!walker) return;
    if (Component* patrol = walker->getComponent("patrolling")) {
        patrol->setEnabled(true);
        patrol->callOp("StartMoving");
    }
}

void levelobjects::Execute() {
    auto* qm = getComponent<QuestManager>();
    if (!qm) return;
    switch (qm->levelno) {
        case 1:
            walk(ShopKeeper.get());
            setActive(Cloth_ChangePoint, true);
            break;
        case 3:
            setActive(KeyPoint, true);
            break;
        case 5:
            setActive(Pet_PickPoint, true);
            break;
        case 6:
            // Level 6 fires this twice for two different steps: the first call finds count 0 and
            // shows the drive point, the second finds 1 and sends the shopkeeper off with the
            // clothes point. Later calls repeat the second step, since nothing here sets count
            // back.
            if (count == 0) {
                setActive(Drive_Point, true);
            } else {
                walk(ShopKeeper_Level7.get());
                setActive(Cloth_ChangePoint_Level7, true);
            }
            count += 1;
            break;
        case 7: {
            setActive(TalkPoint, false);
            setActive(PickPoint, true);
            // The "Sit" bool is cleared on the rig's animator if one is found; the director sets
            // off either way.
            if (Animator* anim = seagull::rigAnimator(gameObject())) anim->setBool("Sit", false);
            walk(Director_Model.get());
            break;
        }
        case 8:
            walk(Kid.get());
            setActive(CutCakePoint, true);
            break;
        case 9:
            walk(Female_Model.get());
            walk(Male_Model.get());
            setActive(CarPoint, true);
            qm->NotifyPanelOn("Go sit in the Vehicle");
            break;
        default:
            break;
    }
}

void levelobjects::Clapping() {
    // Slots left empty in the list are skipped, so one missing animator does not stop the others.
    for (auto& anim : AnimLevel8)
        if (anim) anim->setBool("Clap", true);
    setActive(ClapSound, true);
}

}  // namespace mw
