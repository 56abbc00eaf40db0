#include "seagull/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include "platform/core/World.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Settings.h"
#include "seagull/CameraScript.h"
#include "seagull/DesktopKeys.h"

namespace mw {

void VehicleCamera::describe(Describe<VehicleCamera>& d) {
    d.field("target", &VehicleCamera::target)
        .field("smooth", &VehicleCamera::smooth)
        .field("distance", &VehicleCamera::distance)
        .field("height", &VehicleCamera::height)
        .field("Angle", &VehicleCamera::Angle)
        .field("cameraSwitchView", &VehicleCamera::cameraSwitchView)
        .field("lineOfSightMask", &VehicleCamera::lineOfSightMask)
        .state("yVelocity", &VehicleCamera::yVelocity)
        .state("xVelocity", &VehicleCamera::xVelocity)
        .field("Switch", &VehicleCamera::Switch)
        .field("Hero", &VehicleCamera::Hero)
        .op("CamSwitch", &VehicleCamera::CamSwitch);
}
MW_REGISTER(VehicleCamera)

namespace {
constexpr float kLookRate = 120;  // degrees per second at full stick
constexpr float kLookMax = 150;
constexpr float kProbe = 0.25f;   // metres round the line of sight, and the gap kept to a hit
constexpr float kNearest = 0.3f;  // never closer to the look point than this
constexpr float kEaseOut = 6;     // metres per second back out to the trailing distance
}  // namespace

// The fixed views live on the hero's CameraScript, not in this component's own list.
const std::vector<Ref<GameObject>>* VehicleCamera::views() const {
    if (!Hero) return nullptr;
    auto* script = Hero->getComponent<CameraScript>();
    return script ? &script->cameraSwitchView : nullptr;
}

// Switch counts one past the list: with two views it runs 0, 1, 2, 0, and with none it stays at 0.
void VehicleCamera::CamSwitch() {
    const auto* v = views();
    const int n = v ? static_cast<int>(v->size()) : 0;
    Switch += 1;
    if (Switch > n) Switch = 0;
}

void VehicleCamera::lateUpdate() {
    if (keyAt_ != Settings::revision()) {
        keyAt_ = Settings::revision();
        key_ = DesktopKeys::keyFor("camera");
    }
    if ((Input::getKeyDown(key_) || Gamepad::buttonDown(PadButton::Back)) && !Input::gameControlsHeld())
        CamSwitch();
    const float dt = Time::deltaTime();
    // A gamepad's right stick swings the view round the target; let go, it comes back behind.
    const float swing = Gamepad::connected() ? Gamepad::axis(PadAxis::RightX) : 0.0f;
    if (std::fabs(swing) > 0.2f)
        lookYaw_ =
            std::clamp(lookYaw_ + kLookRate * Settings::dragSensitivity() * swing * dt, -kLookMax, kLookMax);
    else
        lookYaw_ = moveTowards(lookYaw_, 0.0f, kLookRate * dt);
    Transform& cam = transform();

    if (Switch != 0) {
        const auto* v = views();
        const auto i = static_cast<size_t>(Switch - 1);
        // A view that went missing falls back to following.
        if (v && Switch > 0 && i < v->size() && (*v)[i]) {
            const Transform& view = (*v)[i]->transform();
            cam.setPosition(view.position());
            cam.setRotation(slerp(cam.rotation(), view.rotation(), std::min(1.0f, 5 * dt)));
            return;
        }
        Switch = 0;
    }
    if (!target) return;

    const Transform& t = target->transform();
    const float yaw = smoothDampAngle(cam.eulerAngles().y, t.eulerAngles().y + lookYaw_, yVelocity, smooth,
                                      dt > 0 ? dt : 1e-6f);
    cam.setEulerAngles(Vec3(Angle, yaw, 0));
    const Vec3 back = cam.rotation() * Vec3(0, 0, -1);
    const Vec3 look = t.position() + Vec3(0, height, 0);
    float d = distance;
    if (lineOfSightMask != 0) {
        // One thin ray slips past a roof's edge or a bush the lens still clips: four more round
        // it, and the camera stops short of the nearest hit so its near plane stays outside.
        const Vec3 right = cam.rotation() * Vec3(1, 0, 0) * kProbe;
        const Vec3 up = cam.rotation() * Vec3(0, 1, 0) * kProbe;
        const Vec3 offsets[] = {Vec3(0.0f), right, -right, up, -up};
        RaycastHit hit;
        for (const Vec3& o : offsets)
            if (Physics::raycast(look + o, back, distance + kProbe, hit, lineOfSightMask))
                d = std::min(d, hit.distance - kProbe);
        // The look point sees the lens, but the gull's body a metre lower may still be behind
        // an eave: come in along the line until the body sees the lens too.
        const Vec3 body = t.position();
        for (int i = 0; i < 3 && d > kNearest; ++i) {
            const Vec3 lens = look + back * d;
            const float len = glm::length(lens - body);
            if (len < 1e-3f || !Physics::raycast(body, (lens - body) / len, len, hit, lineOfSightMask)) break;
            d = d * (hit.distance / len) - kProbe;
        }
        d = std::max(d, kNearest);
    }
    // In at once, so nothing comes between; back out gently once the way is clear.
    if (shown_ < 0 || d < shown_)
        shown_ = d;
    else
        shown_ = moveTowards(shown_, d, kEaseOut * dt);
    cam.setPosition(look + back * shown_);
}

}  // namespace mw
