/*
 * Registers an empty marker component, with no fields to describe.
 */
#include "objectives/FishUpDown.h"

namespace mw {

void FishUpDown::describe(Describe<FishUpDown>&) {}
MW_REGISTER(FishUpDown)

}  // namespace mw
