#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class DuckFeatures;
class ShareNotice;
class Texture;

// The fun mode's camera spot: a photo frame flashes for a second with a shutter sound, then the
// picture goes into the album (the gallery) and the fun-mode controls come back. The photo
// panel shows the last one when its control opens it.
class TakePicAlbum : public Component {
    MW_COMPONENT(TakePicAlbum)
  public:
    Ref<GameObject> SelfieTaken;
    Ref<DuckFeatures> Df;
    Asset<AudioClip> TakePic_Sound;
    Ref<GameObject> Frame_Image;
    Ref<GameObject> CameraButton;
    Ref<ShareNotice> Notice;  // where the picture went (optional)

    int albumWidth = 0, albumHeight = 0;  // run-time: the size of the last album photo
    std::string lastPicture;              // run-time: its file in the gallery
    std::shared_ptr<Texture> photo;       // the last album photo, shown by the panel

    void start() override;
    void TakePic();
    void TakeNewPic();

  private:
    Routine takePic();
    Routine closing();
    Routine hidePanel();
    void shutter();
};

}  // namespace mw
