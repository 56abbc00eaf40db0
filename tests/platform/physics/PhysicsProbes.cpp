/*
 * Keeps the trigger reports of ZoneLog components in one list that lasts for the whole program, so
 * the order between different objects is preserved.
 */
#include "PhysicsProbes.h"

namespace mw::test {

std::vector<std::string>& zoneEvents() {
    static std::vector<std::string> e;
    return e;
}

void ZoneLog::note(const char* what, Collider& other) {
    zoneEvents().push_back(gameObject().name + label + "." + what + "(" + other.gameObject().name + ")");
}

void ZoneLog::describe(Describe<ZoneLog>& d) {
    d.field("label", &ZoneLog::label);
}
MW_REGISTER(ZoneLog)

void HitLog::describe(Describe<HitLog>&) {}
MW_REGISTER(HitLog)

}  // namespace mw::test
