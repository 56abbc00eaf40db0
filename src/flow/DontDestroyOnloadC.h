#pragma once

#include "platform/core/Object.h"

namespace mw {

// Keeps its object through scene loads.
class DontDestroyOnloadC : public Component {
    MW_COMPONENT(DontDestroyOnloadC)
  public:
    void awake() override;
};

}  // namespace mw
