/*
 * Turns its object towards target on each update, with destination as the target from start()
 * until setTarget() replaces it.
 */
#include "seagull/arrow.h"

namespace mw {

void arrow::describe(Describe<arrow>& d) {
    d.field("destination", &arrow::destination)
        .field("target", &arrow::target)
        .op("setTarget", &arrow::setTarget);
}
MW_REGISTER(arrow)

void arrow::start() {
    target = destination;
}

void arrow::update() {
    if (target) transform().lookAt(target->transform().position());
}

}  // namespace mw
