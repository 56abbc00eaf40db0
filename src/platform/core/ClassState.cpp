/*
 * Keeps one list of reset callbacks, built on first use so registration works before main, and
 * runs it on demand.
 */
#include "platform/core/ClassState.h"

#include <vector>

namespace mw::classstate {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

bool onReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void resetAll() {
    for (auto& r : resets())
        r();
}

}  // namespace mw::classstate
