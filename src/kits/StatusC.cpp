/*
 * Registers the two attack values as fields under their own names.
 */
#include "kits/StatusC.h"

namespace mw {
void StatusC::describe(Describe<StatusC>& d) {
    d.field("addAtk", &StatusC::addAtk).field("addMatk", &StatusC::addMatk);
}
MW_REGISTER(StatusC)
}  // namespace mw
