#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace mw {

class QuestManager;

// Each level's success and failure cutscene, and how long before the result box.
class GameCutSceneManager : public Component {
    MW_COMPONENT(GameCutSceneManager)
  public:
    struct SuccessCutscen {
        MW_RECORD(SuccessCutscen)
        std::string name = "Level";
        float gameSuccessWait = 0;
        Ref<GameObject> successCutscene;
        bool isSuccessCutscen = false;
    };
    struct FailCutscen {
        MW_RECORD(FailCutscen)
        std::string name = "Level";
        float gameOverWait = 0;
        Ref<GameObject> failedCutscene;
        bool isFailedCutscen = false;
    };

    static inline Ref<GameCutSceneManager> instance;

    Ref<GameObject> mainCam;
    std::vector<SuccessCutscen> successCutscene;
    std::vector<FailCutscen> failedCutscene;
    Ref<QuestManager> qm;

    void awake() override;
    void start() override;

    void PlaySuccessCutscene();
    void PlayFailedCutscene();

    // The running level's failure record, if the list holds one.
    const FailCutscen* failRecord(int questId) const;

  private:
    int level() const;
    void mainCamera(bool on);
};

}  // namespace mw
