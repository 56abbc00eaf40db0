#pragma once

// The on-screen movement stick: its x axis turns one object about the world's vertical
// axis, its y axis moves another forward (through its mover, the CharacterMover, when it has one).

#include <string>

#include "platform/core/Object.h"

namespace mw {

class MovementJoystick : public Component {
    MW_COMPONENT(MovementJoystick)
  public:
    float xAxisSpeed = 1;  // degrees per second at full x
    float yAxisSpeed = 1;  // units per second at full y
    Ref<GameObject> xAxisTarget;
    Ref<GameObject> yAxisTarget;
    // When set, the stick's value is also readable as the virtual axes "<axisName> X" and "<axisName> Y".
    std::string axisName;
    float dead = 0.1f;  // per axis, values nearer 0 count as 0
    // Where the stick takes touches when its object has no RectTransform: reference pixels of
    // a 1920x1080 screen stretched over the window. With one, the stick is the circle in its
    // laid-out rect, so it is pressed where it is drawn.
    Vec2 centre{200.0f, 200.0f};
    float radius = 150;

    // The circle touches take, in the canvas's reference units, and its box (x, y, w, h).
    Vec2 touchCentre() const;
    float touchRadius() const;
    Vec4 touchRect() const;

    Vec2 value() const { return value_; }
    // The stick as the player tuned it: per axis, values nearer 0 than `deadZone` count as 0,
    // and the rest is raised to `curve` (1 keeps it as it is; full stays full).
    static Vec2 shape(Vec2 v, float deadZone, float curve);
    // Scripts and tests: holds the stick at a value until set again; (0, 0) lets go.
    void setValue(Vec2 v);
    void SetValueX(float x) { setValue(Vec2(x, injected_.y)); }
    void SetValueY(float y) { setValue(Vec2(injected_.x, y)); }
    // The first stick that came into play and still acts, from a registry: scripts ask every frame.
    static MovementJoystick* acting(World& w);

    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    Vec2 readStick();
    Vec2 value_{0.0f};
    Vec2 injected_{0.0f};
    int finger_ = 0;
    bool holding_ = false;  // a finger or the mouse is on the stick
    bool mouse_ = false;
};

}  // namespace mw
