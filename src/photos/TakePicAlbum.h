#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class DuckFeatures;

// The fun mode's camera spot: a photo frame flashes for a second with a shutter sound, then the
// fun-mode controls come back.
class TakePicAlbum : public Component {
    MW_COMPONENT(TakePicAlbum)
  public:
    Ref<GameObject> SelfieTaken;
    Ref<DuckFeatures> Df;
    Asset<AudioClip> TakePic_Sound;
    Ref<GameObject> Frame_Image;
    Ref<GameObject> CameraButton;

    int albumWidth = 0, albumHeight = 0;  // run-time: the size of the last album photo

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
