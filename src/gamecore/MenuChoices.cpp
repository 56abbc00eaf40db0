/*
 * Holds the chosen modes in one function-local shared pointer: set() replaces what later current()
 * calls return, and a null pointer clears it.
 */
#include "gamecore/MenuChoices.h"

namespace mw::chosenmode {

namespace {
std::shared_ptr<const ChosenModes>& held() {
    static std::shared_ptr<const ChosenModes> modes;
    return modes;
}
}  // namespace

const ChosenModes* current() {
    return held().get();
}

void set(std::shared_ptr<const ChosenModes> modes) {
    held() = std::move(modes);
}

}  // namespace mw::chosenmode
