#pragma once

#include "platform/core/Object.h"

namespace mw {

class InputField;

// The first-use name panel.
class PlayerInfo : public Component {
    MW_COMPONENT(PlayerInfo)
  public:
    Ref<GameObject> NameObject;
    Ref<InputField> NameField;  // looked up on NameObject at confirm
    Ref<GameObject> MainCanvas;
    Ref<GameObject> ExitCanvas;
    Ref<GameObject> GM;  // carries the main-menu tutorial

    void start() override;
    void AddName();
};

}  // namespace mw
