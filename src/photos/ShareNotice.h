#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Object.h"

namespace mw {

class Text;

// The desktop share sheet's answer on screen: "Saved to …" with an "Open folder" control, or
// what became of a text share. Hides itself after `showFor` seconds.
class ShareNotice : public Component {
    MW_COMPONENT(ShareNotice)
  public:
    Ref<Text> Message;
    Ref<GameObject> OpenFolderButton;  // shown only when a picture was saved
    float showFor = 6.0f;

    std::string folder;  // run-time: where the last picture went

    // Shows the message on this object; an empty folder hides the "Open folder" control.
    void tell(const std::string& message, const std::filesystem::path& savedFolder);
    void OpenFolder();
    void Close();

  private:
    Routine hideLater(uint64_t shown);
    uint64_t shown_ = 0;
};

}  // namespace mw
