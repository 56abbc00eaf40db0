/*
 * Registers a component that carries a list of views only.
 */
#include "seagull/CameraScript.h"

namespace mw {

void CameraScript::describe(Describe<CameraScript>& d) {
    d.field("cameraSwitchView", &CameraScript::cameraSwitchView);
}
MW_REGISTER(CameraScript)

}  // namespace mw
