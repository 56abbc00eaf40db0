#pragma once

#include <string>
#include <vector>

#include "photos/GallerySaver.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class DuckFeatures;
class ShareNotice;

// The fun mode's screenshot: the whole screen saved as a PNG in the app's folder, a photo
// panel with the main camera's picture, and a share of the saved file.
class ScreenshotTaker : public Component {
    MW_COMPONENT(ScreenshotTaker)
  public:
    Ref<GameObject> SelfieTaken;  // its first child's first child shows the picture
    Ref<GameObject> MainCam;
    Asset<AudioClip> TakePic_Sound;
    Ref<DuckFeatures> df;
    Ref<ShareNotice> Notice;  // the desktop share sheet's answer

    std::string latestPath;  // run-time: the last saved screenshot; empty until the first
    std::vector<GallerySaver::CapturedImage> pics;
    int shotWidth = 0, shotHeight = 0;    // run-time: the saved file's size
    int panelWidth = 0, panelHeight = 0;  // run-time: the panel picture's size

    static constexpr const char* kFolder = "SeagullGameScreenShot";
    static constexpr const char* kFile = "SeagullScreenShot.png";

    void CaptureScreenshot();
    void shareScreenshot();
    void NotShare();

  private:
    Routine capture();
    DuckFeatures* hub();
};

}  // namespace mw
