#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/scene/Assets.h"

namespace mw {

class ShareNotice;

// The selfie pose of the playable seagull: "Fire1" holds the phone up with a wider view, "Fire2"
// puts it away, "Fire3" clears the on-screen controls for a moment for a clean picture, which
// goes to the gallery. After any command the next is taken only 2 s later.
class TakeSelfi : public Component {
    MW_COMPONENT(TakeSelfi)
  public:
    std::vector<Ref<GameObject>> Mobile;       // by model index
    std::vector<Ref<GameObject>> SelfiCamera;  // by model index
    std::vector<Ref<GameObject>> Player;       // by model index; each carries Ikscript
    Ref<GameObject> MainCamera;                // carries VehicleCamera
    Ref<GameObject> Cfpp;
    Ref<GameObject> MiniMap, Pause, Info, Joystick, ObjCanvas;
    Asset<AudioClip> ClickPic;
    Ref<ShareNotice> Notice;  // where the snap's picture went (optional)

    bool SelfiMode = false;
    bool allow = true;
    std::string lastPicture;  // run-time: the last snap saved to the gallery

    void start() override;
    void update() override;

    void SelfiOn();
    void SelfiOff();
    void ScreenobjOff();
    void ScreenobjOn();

  private:
    Routine ScreenShot();
    Routine allowOn();
    void setIk(bool on);
    void setView(int camSwitch, float fov);
    bool controllerShown() const;

    std::vector<Ref<GameObject>> cleared_;  // what the snap hid, to be shown again
};

}  // namespace mw
