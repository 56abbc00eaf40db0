/*
 * Runs the selfie pose and its picture for the model that gameplay::count selects. update() turns
 * a button into a command and clears allow; allowOn() sets it again two seconds later, which keeps
 * commands from overlapping. A snap starts two coroutines together: ScreenShot() hides the
 * controls and saves the picture, and allowOn() brings back what was hidden, passed between them
 * in cleared_. The waits depend on each other, since the hiding at 0.5 s has to come before the
 * restore at 2 s.
 */
#include "photos/TakeSelfi.h"

#include "photos/GallerySaver.h"
#include "photos/ShareNotice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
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
        .field("Notice", &TakeSelfi::Notice)
        .state("SelfiMode", &TakeSelfi::SelfiMode)
        .state("allow", &TakeSelfi::allow)
        .state("lastPicture", &TakeSelfi::lastPicture);
}
MW_REGISTER(TakeSelfi)

namespace {
// Null covers both a list too short for the index and an empty slot, so callers simply skip a
// model without such an object. A negative count would be cast to a huge index and fail the size
// test as well.
const Ref<GameObject>* byModel(const std::vector<Ref<GameObject>>& list) {
    const size_t i = static_cast<size_t>(gameplay::count);
    return i < list.size() && list[i] ? &list[i] : nullptr;
}
}  // namespace

// Phone, selfie camera and touch zones start as with the pose off; the main camera's view and the
// IK stay as the scene set them.
void TakeSelfi::start() {
    if (auto* m = byModel(Mobile)) setActive(*m, false);
    if (auto* c = byModel(SelfiCamera)) setActive(*c, false);
    SelfiMode = false;
    allow = true;
    VirtualControls::showZone(0);
    VirtualControls::hideZone(1);
    VirtualControls::hideZone(7);
}

// The two components are looked up apart, so a camera with just one of them still gets its half of
// the change.
void TakeSelfi::setView(int camSwitch, float fov) {
    if (!MainCamera) return;
    if (auto* vc = MainCamera->getComponent<VehicleCamera>()) vc->Switch = camSwitch;
    if (auto* cam = MainCamera->getComponent<Camera>()) cam->fieldOfView = fov;
}

// The commands come from the touch controller's buttons: while it is off the screen (a box, a
// cutscene, an activity) there is nothing to press, and the desktop's keys that stand in for
// those buttons do nothing either.
bool TakeSelfi::controllerShown() const {
    return !Cfpp || Cfpp->activeInHierarchy();
}

void TakeSelfi::update() {
    if (!allow || !controllerShown()) return;
    // Clearing allow in one branch makes the tests below it fail: buttons pressed in the same
    // frame give one command, Fire1 before Fire2 before Fire3.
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
    // An object is listed by its own flag, not its parents': one that is active under a hidden
    // parent is switched off and later returns to that same state.
    for (auto* o : {&Cfpp, &MiniMap, &Pause, &Info, &Joystick, &ObjCanvas})
        if (*o && (*o)->activeSelf()) {
            cleared_.push_back(*o);
            setActive(*o, false);
        }
}

// Only what the snap cleared comes back: an element the level had hidden (the stick in a
// steering level, the pause control under a box) stays hidden.
void TakeSelfi::ScreenobjOn() {
    for (auto& o : cleared_)
        setActive(o, true);
    cleared_.clear();
}

Routine TakeSelfi::ScreenShot() {
    co_await wait(0.5f);
    ScreenobjOff();
    if (ClickPic)
        if (auto* src = getComponent<AudioSource>()) src->playOneShot(ClickPic);
    // The picture itself, of the scene alone, into the gallery.
    capture::withoutUiThisFrame();
    // The picture is read once this frame is drawn. The request to leave out the UI holds for this
    // frame, so no other wait may come between the two.
    co_await endOfFrame();
    Texture screen;
    // Leaving here does not strand the hidden controls, because allowOn() restores them on its own
    // timer.
    if (!capture::screen(screen)) co_return;  // nothing draws (a headless run)
    const share::Result saved = GallerySaver::SaveScreen(screen, "Marlowind_Selfie");
    if (saved.ok) lastPicture = saved.savedTo.string();
    if (Notice)
        Notice->tell(saved.ok ? "Selfie saved to " + saved.folder.string() : saved.message, saved.folder);
}

Routine TakeSelfi::allowOn() {
    co_await wait(2.0f);
    allow = true;
    // After Fire1 or Fire2 nothing was cleared and this does nothing.
    ScreenobjOn();
}

}  // namespace mw
