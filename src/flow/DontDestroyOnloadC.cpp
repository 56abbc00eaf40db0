/*
 * Registers its object with the world on awake, so scene changes leave it alive.
 */
#include "flow/DontDestroyOnloadC.h"

#include "platform/core/World.h"

namespace mw {

void DontDestroyOnloadC::describe(Describe<DontDestroyOnloadC>&) {}
MW_REGISTER(DontDestroyOnloadC)

void DontDestroyOnloadC::awake() {
    world().dontDestroyOnLoad(gameObject());
}

}  // namespace mw
