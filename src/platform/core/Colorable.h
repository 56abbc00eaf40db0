#pragma once

#include "platform/core/Math.h"

namespace mw {

// Something with one colour that tweens and fades can drive (UI images, texts, renderers).
class Colorable {
  public:
    virtual ~Colorable() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

}  // namespace mw
