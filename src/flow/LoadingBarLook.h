#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"

namespace mw {

class Image;
class Text;
class RectTransform;

// What the player sees of a loading bar: the drawn fill eases after the real one (which jumps
// by whole load steps), a gull flaps along its front edge and a tip shows underneath.
class LoadingBarLook : public Component {
    MW_COMPONENT(LoadingBarLook)
  public:
    Ref<Image> source;                 // the fill the loader drives
    Ref<Image> fill;                   // the fill drawn
    Ref<RectTransform> rider;          // a child of the bar, riding the fill's edge
    std::vector<Asset<Sprite>> flaps;  // the rider's wing beats
    Ref<Text> tip;
    std::vector<std::string> tips;
    float speed = 1.6f;  // bar lengths per second at most

    void start() override;
    void update() override;
    float shown() const { return shown_; }

  private:
    float shown_ = 0;
};

}  // namespace mw
