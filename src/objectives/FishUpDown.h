#pragma once

#include "platform/core/Object.h"

namespace mw {

// Marks a fish of the sea levels; it has no behaviour of its own.
class FishUpDown : public Component {
    MW_COMPONENT(FishUpDown)
};

}  // namespace mw
