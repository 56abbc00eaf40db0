#pragma once

#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"

namespace mw {

class Image;
class Text;

// The look of one stop on the level map: its number, a star once won, the next one to play
// pulsing, a locked one dimmed with a padlock and shaking when pressed. The map decides the state; this only
// shows it.
class LevelStop : public Component {
    MW_COMPONENT(LevelStop)
  public:
    enum class State { Locked, Next, Won };

    Ref<Text> label;           // the level number
    Ref<GameObject> badge;     // the star of a won level
    Asset<Sprite> nextSprite;  // the stop to play next
    // Drawn over a locked stop: the button's own picture is greyed and half see-through,
    // which reads as broken rather than locked.
    Ref<Image> lockFace;

    // Won below the mode key, the key itself is next, anything past the lock bound is locked.
    static State stateFor(int level, int savedQuest, int modeKey);

    void show(State s);
    State state() const { return state_; }
    bool shaking() const { return shakeStart_ >= 0; }

    void update() override;

  private:
    State state_ = State::Locked;
    bool shown_ = false;
    Vec2 home_{0.0f};
    double shakeStart_ = -1;
};

}  // namespace mw
