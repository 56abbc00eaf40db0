/*
 * Declares a component that holds the player, the cameras and a copy of the quest manager's time,
 * reaching the manager through questPrefab instead of storing it.
 */
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Keeps the scene's main camera on and remembers the seagull in play.
class QuestProgress : public Component {
    MW_COMPONENT(QuestProgress)
  public:
    Ref<GameObject> questPrefab;
    // Starts as three empty slots; update() skips null ones and reads no further than index 2.
    std::vector<Ref<GameObject>> playerList = std::vector<Ref<GameObject>>(3);
    Ref<GameObject> player;
    Ref<GameObject> RotCam;
    Ref<GameObject> Maincam;
    // Stays at 100 until update() finds a manager to copy from.
    double time = 100;
    // Asks the next update() to look for the player and RotCam.
    bool startFollow = true;
    Ref<GameObject> questPanel;
    Ref<GameObject> QuestDirection;
    std::vector<Vec3> questPosition = std::vector<Vec3>(3);
    Ref<GameObject> model;
    int questId = 0;
    bool goToArea = true;
    int questRecord = -1;
    bool startAnim = true;
    bool startCelebrateAnim = false;
    bool timeDeath = false;

    void start() override;
    void update() override;
    void startQuest(int id);
    int GetQuestID() const;
    double getTime() const { return time; }

  private:
    QuestManager* manager() const;
};

}  // namespace mw
