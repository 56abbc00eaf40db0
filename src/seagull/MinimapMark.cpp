#include "seagull/MinimapMark.h"

namespace mw {

void MinimapMark::describe(Describe<MinimapMark>& d) {
    d.field("target", &MinimapMark::target);
}
MW_REGISTER(MinimapMark)

void MinimapMark::start() {}
void MinimapMark::update() {}

}  // namespace mw
