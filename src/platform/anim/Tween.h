#pragma once

// Value tweens configured on objects: move, turn, scale or colour an object from one
// value to another over a time, with an ease. Game code plays them by id
// (Tweens::play(object, "one")); scene events reach them through Play, Stop and PlayById.

#include <string>

#include "platform/core/Colorable.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace mw {

MW_ENUM(TweenKind, Move, Rotate, Scale, Color)
MW_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine,
        InBack, OutBack, InOutBack, OutBounce, OutElastic)
MW_ENUM(TweenLoop, None, Loop, PingPong)

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 for every ease.
float evaluateEase(Ease e, float t);

class Tween : public Component {
    MW_COMPONENT(Tween)
  public:
    std::string id;
    TweenKind kind = TweenKind::Move;
    // Move: position; Rotate: Euler degrees (interpolated per axis, so 0 to 360 is a full
    // turn); Scale: local scale. Color uses fromColor/toColor.
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color fromColor = Color::white;
    Color toColor = Color::white;
    bool fromCurrent = false;  // start from the value the object has when the tween begins
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::None;
    bool playOnStart = false;
    bool isLocal = true;  // Move and Rotate in the parent's space; false: in world space
    bool ignoreTimeScale = false;
    SceneEvent onComplete;  // when a tween without loops reaches its end

    // Starts over from the beginning (after the delay).
    void play();
    // Stops where it is; onComplete does not fire.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    void Play() { play(); }
    void Stop() { stop(); }
    void PlayById(std::string tweenId);

    void start() override;
    void update() override;

  private:
    double now() const;
    void step();
    void apply(float t);
    Colorable* colorTarget() const;

    bool playing_ = false;
    bool begun_ = false;
    bool warned_ = false;
    double startAt_ = 0;
    Vec3 startValue_{0.0f};
    Color startColor_ = Color::white;
};

struct Tweens {
    // Plays every tween with this id on the object; returns how many.
    static int play(GameObject& target, const std::string& id);
    static int stop(GameObject& target, const std::string& id);
};

}  // namespace mw
