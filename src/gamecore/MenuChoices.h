#pragma once

#include <memory>

namespace mw {

// The mode the menu chose. It outlives the menu scene (the map, the wardrobe and the play
// scene read it); the menu owns it and hands it here when it becomes the single menu.
struct ChosenModes {
    bool nestmode = false;
    bool beachmode = false;
    bool seamode = false;
    bool freemode = false;
};

namespace chosenmode {

// Null until a menu has run, and again after the class-wide state is reset.
const ChosenModes* current();
void set(std::shared_ptr<const ChosenModes> modes);

}  // namespace chosenmode

// The skin the wardrobe chose (an index into the gull's skins); the rig dresses the gull in it.
namespace chosenskin {
inline int index = 0;
}

}  // namespace mw
