#pragma once

// The program's own notice over whatever scene is on: told once when progress cannot be
// saved (with the reason), again when saving works again, and the question before quitting
// with progress not yet saved. It lives across scene loads and draws on the top canvas.

#include <string>

#include "platform/core/Object.h"

namespace mw {

class PrefStore;
class Text;
class World;

class SaveNotice : public Component {
    MW_COMPONENT(SaveNotice)
  public:
    enum class Answer { None, Retry, QuitAnyway };

    // Builds the overlay ("SaveNotice") in the world, watching `store` (none: messages only).
    static SaveNotice& install(World& world, PrefStore* store);

    void update() override;

    // A line at the top of the screen for `seconds` of real time.
    void show(const std::string& title, const std::string& detail, double seconds, bool centred = false);
    // Asks before quitting while `unsaved` changes wait; the answer comes from the buttons.
    void askBeforeQuit(size_t unsaved);
    void dismissQuestion();
    Answer answer() const { return answer_; }

    // What the overlay says now, for dumps and tests ("" when nothing shows).
    std::string message;
    std::string question;

  private:
    void build();

    PrefStore* store_ = nullptr;
    bool failing_ = false;
    double secondsLeft_ = 0;
    Answer answer_ = Answer::None;
    GameObject* banner_ = nullptr;
    GameObject* box_ = nullptr;
    Text* title_ = nullptr;
    Text* detail_ = nullptr;
    Text* ask_ = nullptr;
};

// The notice's first line: what the player reads when saves cannot be written.
std::string cannotSaveText(const std::string& reason);

}  // namespace mw
