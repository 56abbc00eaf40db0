#include "ads/MediationManager.h"

namespace mw {

// Not registered yet: the manager has no behaviour of its own to place in a scene.
void MediationManager::describe(Describe<MediationManager>&) {}

}  // namespace mw
