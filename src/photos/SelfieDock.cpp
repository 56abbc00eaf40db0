/*
 * Copies the stick's effective visibility to the controls late in the frame, writing only on a
 * change; no stick means hidden.
 */
#include "photos/SelfieDock.h"

namespace mw {

void SelfieDock::describe(Describe<SelfieDock>& d) {
    d.field("Stick", &SelfieDock::Stick).field("Controls", &SelfieDock::Controls);
}
MW_REGISTER(SelfieDock)

void SelfieDock::lateUpdate() {
    if (!Controls) return;
    const bool on = Stick && Stick->activeInHierarchy();
    if (Controls->activeSelf() != on) Controls->setActive(on);
}

}  // namespace mw
