#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

class Button;
class Image;

// The mode choice of the main menu made visible: Play stays switched off until a mode is
// picked, the picked mode's button stands out, and a hint says what to do first. The choice
// itself is the menu's; this only reads it.
class ModeChoice : public Component {
    MW_COMPONENT(ModeChoice)
  public:
    Ref<Button> Play;
    // Nest, beach, sea and free, in that order.
    std::vector<Ref<Image>> ModeButtons;
    Ref<GameObject> Hint;  // shown while nothing is chosen
    Color selectedColor{1.0f, 0.79f, 0.2f, 1.0f};

    int chosen() const { return chosen_; }  // index into ModeButtons, -1 for none

    // Shows the menu's choice now; the mode buttons call it right after setting the mode, so a
    // Play pressed in the same frame already sees it.
    void refresh();

    void start() override;
    void update() override;

  private:
    void show(int index);
    std::vector<Color> normal_;
    int chosen_ = -2;  // -2: not shown yet
};

}  // namespace mw
