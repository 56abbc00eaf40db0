#include "platform/input/MovementJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/Settings.h"

namespace mw {

void MovementJoystick::describe(Describe<MovementJoystick>& d) {
    d.field("xAxisSpeed", &MovementJoystick::xAxisSpeed)
        .field("yAxisSpeed", &MovementJoystick::yAxisSpeed)
        .field("xAxisTarget", &MovementJoystick::xAxisTarget)
        .field("yAxisTarget", &MovementJoystick::yAxisTarget)
        .field("axisName", &MovementJoystick::axisName)
        .field("dead", &MovementJoystick::dead)
        .field("centre", &MovementJoystick::centre)
        .field("radius", &MovementJoystick::radius)
        .op("SetValueX", &MovementJoystick::SetValueX)
        .op("SetValueY", &MovementJoystick::SetValueY);
}
MW_REGISTER(MovementJoystick)

namespace {
class Sticks : public Subsystem {
  public:
    explicit Sticks(World&) {}
    Registry<MovementJoystick> acting;
};

// Shortens a vector longer than 1 and keeps its direction: (3, 4) has length 5 and becomes (0.6,
// 0.8).
Vec2 clampUnit(Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1 ? v / len : v;
}
}  // namespace

Vec2 MovementJoystick::shape(Vec2 v, float deadZone, float curve) {
    // A zero exponent would turn any push past the dead zone into a full one, so unusable curves
    // fall back to linear.
    if (!std::isfinite(curve) || curve <= 0) curve = 1;
    auto one = [&](float a) {
        if (!std::isfinite(a) || std::fabs(a) < deadZone) return 0.0f;
        const float m = std::min(1.0f, std::fabs(a));
        // The power is taken of the magnitude and the sign put back afterwards: -0.5 with curve 2
        // gives -0.25. The dead zone only cuts; what lies beyond it is not rescaled to start from
        // 0.
        return std::copysign(curve == 1 ? m : std::pow(m, curve), a);
    };
    return Vec2(one(v.x), one(v.y));
}

void MovementJoystick::setValue(Vec2 v) {
    // std::clamp would let NaN through, so one bad component zeroes both.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = Vec2(0.0f);
    injected_ = Vec2(std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f));
}

MovementJoystick* MovementJoystick::acting(World& w) {
    auto* s = w.subsystem<Sticks>();
    return s ? s->acting.front() : nullptr;
}

void MovementJoystick::onEnable() {
    world().service<Sticks>().acting.add(this);
}

void MovementJoystick::onDisable() {
    if (auto* s = world().subsystem<Sticks>()) s->acting.remove(this);
    holding_ = mouse_ = false;
    value_ = Vec2(0.0f);
    if (!axisName.empty()) {
        VirtualControls::withdrawAxis(axisName + " X");
        VirtualControls::withdrawAxis(axisName + " Y");
    }
}

Vec2 MovementJoystick::touchCentre() const {
    Vec4 r;
    if (VirtualControls::laidOut(gameObject(), r)) return Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    const Vec4 c = VirtualControls::stretchedToReference(Vec4(centre.x, centre.y, 0, 0));
    return Vec2(c.x, c.y);
}

float MovementJoystick::touchRadius() const {
    Vec4 r;
    if (VirtualControls::laidOut(gameObject(), r)) return std::min(r.z, r.w) * 0.5f;
    return radius * VirtualControls::stretchedToReference(Vec4(0, 0, 0, 1)).w;
}

Vec4 MovementJoystick::touchRect() const {
    const Vec2 c = touchCentre();
    const float r = touchRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

Vec2 MovementJoystick::readStick() {
    if (Input::gameControlsHeld()) {
        holding_ = mouse_ = false;
        return Vec2(0.0f);
    }
    const float r = std::max(touchRadius(), 1.0f);
    const Vec2 middle = touchCentre();
    auto onStick = [&](Vec2 px) {
        Vec2 d = VirtualControls::toReference(px) - middle;
        return std::sqrt(d.x * d.x + d.y * d.y) <= r;
    };
    if (holding_) {
        bool still = false;
        Vec2 at(0.0f);
        if (mouse_) {
            still = Input::getMouseButton(0);
            at = Input::mousePosition();
        } else {
            for (const Touch& t : Input::touches())
                if (t.fingerId == finger_ && t.phase != TouchPhase::Ended &&
                    t.phase != TouchPhase::Canceled) {
                    still = true;
                    at = t.position;
                }
        }
        if (still) return clampUnit((VirtualControls::toReference(at) - middle) / r);
        holding_ = mouse_ = false;
    }
    // Only a press that begins on the stick takes it.
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began && onStick(t.position)) {
            holding_ = true;
            finger_ = t.fingerId;
            return clampUnit((VirtualControls::toReference(t.position) - middle) / r);
        }
    // A bare mouse only when no finger is down: the window already reports the left button as finger 0.
    if (Input::touchCount() == 0 && Input::getMouseButtonDown(0) && onStick(Input::mousePosition())) {
        holding_ = mouse_ = true;
        return clampUnit((VirtualControls::toReference(Input::mousePosition()) - middle) / r);
    }
    if (injected_ != Vec2(0.0f)) return injected_;
    // A gamepad's left stick, where one is plugged in and pushed.
    if (Gamepad::connected()) {
        Vec2 pad = Gamepad::leftStick();
        if (pad != Vec2(0.0f)) return clampUnit(pad);
    }
    return Vec2(VirtualControls::getAxis("Horizontal"), VirtualControls::getAxis("Vertical"));
}

void MovementJoystick::update() {
    // The player's dead zone once they set one; the scene's until then.
    const float dz = Settings::isStored("deadZone") ? Settings::deadZone() : dead;
    Vec2 v = shape(readStick(), dz, Settings::responseCurve());
    value_ = v;
    if (!axisName.empty()) {
        VirtualControls::publishAxis(axisName + " X", v.x);
        VirtualControls::publishAxis(axisName + " Y", v.y);
    }

    const float dt = Time::deltaTime();
    // With speed 90, sensitivity 1, x at 0.5 and a frame of 0.02 s, the turn is 0.9 degrees.
    if (xAxisTarget && v.x != 0)
        xAxisTarget->transform().rotate(kVec3Up, xAxisSpeed * Settings::turnSensitivity() * v.x * dt,
                                        Space::World);
    if (yAxisTarget && v.y != 0) {
        Transform& t = yAxisTarget->transform();
        Vec3 motion = t.forward() * (yAxisSpeed * v.y * dt);
        // A mover gets the step as a request; without one the position is changed directly.
        if (auto* mover = yAxisTarget->getComponent<Mover>())
            mover->moveBy(motion);
        else
            t.setPosition(t.position() + motion);
    }
}

}  // namespace mw
