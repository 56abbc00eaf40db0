#pragma once

#include <optional>

#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/scene/Assets.h"

namespace mw {

class SelectTexture;

// Lets the player see a locked texture class on the gull before paying for it: touching the
// lock puts the class on, and leaving the offer without buying puts the old plumage back.
class ClassPreview : public Component {
    MW_COMPONENT(ClassPreview)
  public:
    Ref<SelectTexture> chooser;  // its model and its class materials

    void Show(int classNumber);  // 1..5
    void Restore();
    void Keep();  // bought: the class stays on

    bool previewing() const { return before_.has_value(); }

  private:
    std::optional<Asset<Material>> before_;
};

}  // namespace mw
