#include "photos/TakeSelfi.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Camera.h"
#include "seagull/Ikscript.h"
#include "seagull/VehicleCamera.h"
#include "seagull/gameplay.h"

namespace mw {

void TakeSelfi::describe(Describe<TakeSelfi>& d) {
    d.field("Mobile", &TakeSelfi::Mobile)
        .field("SelfiCamera", &TakeSelfi::SelfiCamera)
        .field("Player", &TakeSelfi::Player)
        .field("MainCamera", &TakeSelfi::MainCamera)
        .field("Cfpp", &TakeSelfi::Cfpp)
        .field("MiniMap", &TakeSelfi::MiniMap)
        .field("Pause", &TakeSelfi::Pause)
        .field("Info", &TakeSelfi::Info)
        .field("Joystick", &TakeSelfi::Joystick)
        .field("ObjCanvas", &TakeSelfi::ObjCanvas)
        .field("ClickPic", &TakeSelfi::ClickPic)
        .state("SelfiMode", &TakeSelfi::SelfiMode)
        .state("allow", &TakeSelfi::allow);
}
MW_REGISTER(TakeSelfi)

namespace {
const Ref<GameObject>* byModel(const std::vector<Ref<GameObject>>& list) {
    const size_t i = static_cast<size_t>(gameplay::count);
    return i < list.size() && list[i] ? &list[i] : nullptr;
}
}  // namespace

void TakeSelfi::start() {
    if (auto* m = byModel(Mobile)) setActive(*m, false);
    if (auto* c = byModel(SelfiCamera)) setActive(*c, false);
    SelfiMode = false;
    allow = true;
    VirtualControls::showZone(0);
    VirtualControls::hideZone(1);
    VirtualControls::hideZone(7);
}

void TakeSelfi::setView(int camSwitch, float fov) {
    if (!MainCamera) return;
    if (auto* vc = MainCamera->getComponent<VehicleCamera>()) vc->Switch = camSwitch;
    if (auto* cam = MainCamera->getComponent<Camera>()) cam->fieldOfView = fov;
}

void TakeSelfi::update() {
    if (VirtualControls::getButton("Fire1") && allow) {
        allow = false;
        SelfiMode = true;
        SelfiOn();
        startCoroutine(allowOn());
        setView(1, 75.0f);
        setActive(Joystick, true);
    }
    if (VirtualControls::getButton("Fire2") && allow) {
        allow = false;
        SelfiMode = false;
        SelfiOff();
        startCoroutine(allowOn());
        setView(0, 50.0f);
        setActive(Joystick, true);
    }
    if (VirtualControls::getButton("Fire3") && allow) {
        allow = false;
        startCoroutine(ScreenShot());
        startCoroutine(allowOn());
    }
}

void TakeSelfi::setIk(bool on) {
    if (auto* p = byModel(Player))
        if (auto* ik = (*p)->getComponent<Ikscript>()) ik->ikActive = on;
}

void TakeSelfi::SelfiOn() {
    VirtualControls::hideZone(0);
    VirtualControls::showZone(1);
    VirtualControls::showZone(7);
    if (auto* m = byModel(Mobile)) setActive(*m, true);
    setIk(true);
}

void TakeSelfi::SelfiOff() {
    VirtualControls::showZone(0);
    VirtualControls::hideZone(1);
    VirtualControls::hideZone(7);
    if (auto* m = byModel(Mobile)) setActive(*m, false);
    setIk(false);
}

void TakeSelfi::ScreenobjOff() {
    for (auto* o : {&Cfpp, &MiniMap, &Pause, &Info, &Joystick, &ObjCanvas})
        setActive(*o, false);
}

void TakeSelfi::ScreenobjOn() {
    for (auto* o : {&Cfpp, &MiniMap, &Pause, &Info, &Joystick, &ObjCanvas})
        setActive(*o, true);
}

Routine TakeSelfi::ScreenShot() {
    co_await wait(0.5f);
    ScreenobjOff();
    if (ClickPic)
        if (auto* src = getComponent<AudioSource>()) src->playOneShot(ClickPic);
}

Routine TakeSelfi::allowOn() {
    co_await wait(2.0f);
    allow = true;
    ScreenobjOn();
}

}  // namespace mw
