#pragma once

#include <string>

#include "platform/core/Object.h"

namespace mw {

// A control that leads to another screen and nothing else: the way back from a screen whose
// own component has no such operation.
class SceneLink : public Component {
    MW_COMPONENT(SceneLink)
  public:
    std::string scene;

    void open();
};

}  // namespace mw
