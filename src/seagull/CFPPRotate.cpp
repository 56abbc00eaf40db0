#include "seagull/CFPPRotate.h"

namespace mw {

void CFPPRotate::describe(Describe<CFPPRotate>& d) {
    d.field("rotateSpeed", &CFPPRotate::rotateSpeed)
        .state("horizontal", &CFPPRotate::horizontal)
        .field("IsRotate", &CFPPRotate::IsRotate);
}
MW_REGISTER(CFPPRotate)

void CFPPRotate::start() {}
void CFPPRotate::update() {}

}  // namespace mw
