#include "seagull/Pointer.h"

namespace mw {

void Pointer::describe(Describe<Pointer>& d) {
    d.field("initPosition", &Pointer::initPosition)
        .field("finalPosition", &Pointer::finalPosition)
        .state("temp", &Pointer::temp)
        .field("isUp", &Pointer::isUp)
        .op("ResetPosition", &Pointer::ResetPosition);
}
MW_REGISTER(Pointer)

void Pointer::start() {}
void Pointer::update() {}
void Pointer::ResetPosition() {}

}  // namespace mw
