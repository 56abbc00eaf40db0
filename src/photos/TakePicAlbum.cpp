/*
 * Takes an album photo in two coroutines run one after the other. The first hides the camera
 * button, shows the frame with the shutter sound and waits a second; the second captures the
 * screen without UI, puts it on the panel, saves it and restores the button and the controls.
 * TakeNewPic is separate and closes the panel. The last photo is held in `photo`, which the
 * panel's image shares.
 */
#include "photos/TakePicAlbum.h"

#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "photos/GallerySaver.h"
#include "photos/ShareNotice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace mw {

void TakePicAlbum::describe(Describe<TakePicAlbum>& d) {
    d.field("SelfieTaken", &TakePicAlbum::SelfieTaken)
        .field("Df", &TakePicAlbum::Df)
        .field("TakePic_Sound", &TakePicAlbum::TakePic_Sound)
        .field("Frame_Image", &TakePicAlbum::Frame_Image)
        .field("CameraButton", &TakePicAlbum::CameraButton)
        .field("Notice", &TakePicAlbum::Notice)
        .state("albumWidth", &TakePicAlbum::albumWidth)
        .state("albumHeight", &TakePicAlbum::albumHeight)
        .state("lastPicture", &TakePicAlbum::lastPicture)
        .op("TakePic", &TakePicAlbum::TakePic)
        .op("TakeNewPic", &TakePicAlbum::TakeNewPic);
}
MW_REGISTER(TakePicAlbum)

void TakePicAlbum::start() {
    if (!Df) Df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
}

// Silent when either the clip or an AudioSource on this object is missing.
void TakePicAlbum::shutter() {
    if (TakePic_Sound)
        if (auto* src = getComponent<AudioSource>()) src->playOneShot(TakePic_Sound);
}

void TakePicAlbum::TakePic() {
    startCoroutine(takePic());
}

Routine TakePicAlbum::takePic() {
    setActive(CameraButton, false);
    setActive(Frame_Image, true);
    shutter();
    // The frame stays up for this second; it has to be gone before the capture that follows.
    co_await wait(1.0f);
    setActive(Frame_Image, false);
    startCoroutine(closing());
}

Routine TakePicAlbum::closing() {
    setActive(Frame_Image, false);
    // The album photo: the scene alone, without the frame, the banner or any control.
    capture::withoutUiThisFrame();
    co_await endOfFrame();
    Texture screen;
    // If nothing could be captured, the photo, the panel and the notice are left alone, and the
    // code goes straight on to giving the button back.
    if (capture::screen(screen)) {
        albumWidth = screen.width;
        albumHeight = screen.height;
        // The pixels are moved, not copied, so the size is read from `screen` before this line and
        // `photo` is used after it.
        photo = std::make_shared<Texture>(std::move(screen));
        photo->revision += 1;
        // The panel's picture (its first child's first child) shows it whenever the panel opens.
        Transform* t = SelfieTaken && SelfieTaken->transform().childCount() > 0
                           ? SelfieTaken->transform().child(0)
                           : nullptr;
        t = t && t->childCount() > 0 ? t->child(0) : nullptr;
        if (auto* holder = t ? t->gameObject().getComponent<RawImage>() : nullptr) holder->setTexture(photo);
        const share::Result saved = GallerySaver::SaveScreen(*photo, "Marlowind_Album");
        // A failed save leaves the path of the last good one in place; the panel shows the new
        // photo all the same.
        if (saved.ok) lastPicture = saved.savedTo.string();
        if (Notice)
            Notice->tell(saved.ok ? "Added to the album: " + saved.folder.string() : saved.message,
                         saved.folder);
    }
    // Stands outside the capture test, so the button and the controls come back after a failed
    // capture too.
    setActive(CameraButton, true);
    if (!Df) Df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
    controlslock::on();
}

void TakePicAlbum::TakeNewPic() {
    setActive(SelfieTaken, false);
    shutter();
    startCoroutine(hidePanel());
}

Routine TakePicAlbum::hidePanel() {
    // TakeNewPic has already hidden the panel; this hides it again after 1.5 seconds, so a panel
    // opened in between closes as well.
    co_await wait(1.5f);
    setActive(SelfieTaken, false);
}

}  // namespace mw
