/*
 * Each frame copies the leader's effective visibility to the follower's own active flag; a missing
 * leader counts as hidden.
 */
#include "seagull/ShownWith.h"

namespace mw {

void ShownWith::describe(Describe<ShownWith>& d) {
    d.field("Leader", &ShownWith::Leader).field("Follower", &ShownWith::Follower);
}
MW_REGISTER(ShownWith)

void ShownWith::update() {
    if (!Follower) return;
    const bool shown = Leader && Leader->activeInHierarchy();
    if (Follower->activeSelf() != shown) Follower->setActive(shown);
}

}  // namespace mw
