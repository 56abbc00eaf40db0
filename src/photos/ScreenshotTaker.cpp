/*
 * Saves the screen as a PNG, then fills the photo panel with a separate camera render.
 * CaptureScreenshot switches the controls off and starts the capture coroutine, which waits for
 * the end of a frame drawn without UI. The file is written before the panel opens, and its path is
 * kept in `latestPath` for shareScreenshot to send. NotShare gives the controls back.
 */
#include "photos/ScreenshotTaker.h"

#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "photos/ShareNotice.h"
#include "photos/sharetext.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/ShareSheet.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace mw {

void ScreenshotTaker::describe(Describe<ScreenshotTaker>& d) {
    d.field("SelfieTaken", &ScreenshotTaker::SelfieTaken)
        .field("MainCam", &ScreenshotTaker::MainCam)
        .field("TakePic_Sound", &ScreenshotTaker::TakePic_Sound)
        .field("df", &ScreenshotTaker::df)
        .field("Notice", &ScreenshotTaker::Notice)
        .state("latestPath", &ScreenshotTaker::latestPath)
        .state("shotWidth", &ScreenshotTaker::shotWidth)
        .state("shotHeight", &ScreenshotTaker::shotHeight)
        .state("panelWidth", &ScreenshotTaker::panelWidth)
        .state("panelHeight", &ScreenshotTaker::panelHeight)
        .op("CaptureScreenshot", &ScreenshotTaker::CaptureScreenshot)
        .op("shareScreenshot", &ScreenshotTaker::shareScreenshot)
        .op("NotShare", &ScreenshotTaker::NotShare);
}
MW_REGISTER(ScreenshotTaker)

DuckFeatures* ScreenshotTaker::hub() {
    if (!df) df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
    return df.get();
}

void ScreenshotTaker::CaptureScreenshot() {
    hub();
    controlslock::off();
    startCoroutine(capture());
}

Routine ScreenshotTaker::capture() {
    // After all drawing, of a frame drawn without the UI: no control, banner, counter or notice
    // gets into the picture, whoever put it up.
    capture::withoutUiThisFrame();
    // The pixels must be read after this wait, when the frame is complete, and before the panel is
    // switched on further down.
    co_await endOfFrame();
    Texture screen;
    if (!capture::screen(screen)) {
        logWarning("screenshot: nothing was drawn to capture");
        co_return;
    }
    const std::string png = image::encodePng(screen.width, screen.height, 4, screen.rgba.data());
    // The file name is fixed, so each capture replaces the one before and `latestPath` names the
    // same file every time.
    const auto file = Application::persistentDataPath() / kFolder / kFile;
    std::string err;
    // On failure the coroutine ends here: no panel, no sound, and the path and sizes of an earlier
    // capture stay as they were.
    if (png.empty() || !Application::writeFileSafe(file, png, &err)) {
        logWarning("screenshot: could not write " + file.string() + ": " + err);
        co_return;
    }
    latestPath = file.string();
    shotWidth = screen.width;
    shotHeight = screen.height;
    RawImage* holder = nullptr;
    if (SelfieTaken) {
        SelfieTaken->setActive(true);
        // Walks down to the first child's first child, checking for children at each step. If
        // either is missing `holder` stays null, and the picture is still rendered and added to
        // `pics` but not shown.
        Transform* t =
            SelfieTaken->transform().childCount() > 0 ? SelfieTaken->transform().child(0) : nullptr;
        t = t && t->childCount() > 0 ? t->child(0) : nullptr;
        if (t) holder = t->gameObject().getComponent<RawImage>();
    }
    Camera* cam = MainCam ? MainCam->getComponent<Camera>() : nullptr;
    // At night the main camera rests and the night camera looks instead.
    if (!cam || !cam->isActiveAndEnabled()) cam = Camera::main() ? Camera::main() : cam;
    // The panel size comes from the picture just added, 960 x 540 at the default capture size, and
    // differs from the saved file's size, which is the screen's. `pics` gains one entry per shot
    // and is not emptied here.
    if (GallerySaver::TakeShot(cam, holder, pics) && !pics.empty()) {
        panelWidth = pics.back().texture->width;
        panelHeight = pics.back().texture->height;
    }
    // The sound comes last, so it is heard only after the file has been written, whether or not
    // the panel picture could be drawn.
    if (TakePic_Sound)
        if (auto* src = getComponent<AudioSource>()) src->playOneShot(TakePic_Sound);
}

void ScreenshotTaker::shareScreenshot() {
    logDebug(latestPath);
    // A phone would send "file://" + latestPath; before any capture that is a bare "file://".
    const share::Result r = share::sharePicture(
        latestPath, std::string("Play As A seagull") + sharetext::kRecommendation + sharetext::storeLink(),
        "Picture Share");
    // The notice gets success and failure alike, since the result carries the message for both.
    if (Notice) Notice->tell(r.message, r.folder);
}

// The counterpart of CaptureScreenshot, which took the controls away.
void ScreenshotTaker::NotShare() {
    hub();
    controlslock::on();
}

}  // namespace mw
