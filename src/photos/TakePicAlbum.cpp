#include "photos/TakePicAlbum.h"

#include "funmode/DuckFeatures.h"
#include "gamecore/ControlsLock.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace mw {

void TakePicAlbum::describe(Describe<TakePicAlbum>& d) {
    d.field("SelfieTaken", &TakePicAlbum::SelfieTaken)
        .field("Df", &TakePicAlbum::Df)
        .field("TakePic_Sound", &TakePicAlbum::TakePic_Sound)
        .field("Frame_Image", &TakePicAlbum::Frame_Image)
        .field("CameraButton", &TakePicAlbum::CameraButton)
        .state("albumWidth", &TakePicAlbum::albumWidth)
        .state("albumHeight", &TakePicAlbum::albumHeight)
        .op("TakePic", &TakePicAlbum::TakePic)
        .op("TakeNewPic", &TakePicAlbum::TakeNewPic);
}
MW_REGISTER(TakePicAlbum)

void TakePicAlbum::start() {
    if (!Df) Df = Ref<DuckFeatures>(world().findObjectOfType<DuckFeatures>());
}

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
    co_await wait(1.0f);
    setActive(Frame_Image, false);
    startCoroutine(closing());
}

Routine TakePicAlbum::closing() {
    setActive(Frame_Image, false);
    co_await endOfFrame();
    // The album photo: the whole screen read back as RGB. Nothing keeps it.
    Texture screen;
    if (capture::screen(screen)) {
        const auto rgb = capture::toRgb(screen);
        if (!image::encodePng(screen.width, screen.height, 3, rgb.data()).empty()) {
            albumWidth = screen.width;
            albumHeight = screen.height;
        }
    }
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
    co_await wait(1.5f);
    setActive(SelfieTaken, false);
}

}  // namespace mw
