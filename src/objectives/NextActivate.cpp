/*
 * Registers the data fields of a waypoint marker and runs no logic; a walker such as
 * HumanPatrolling reads Target from it on contact.
 */
#include "objectives/NextActivate.h"

namespace mw {

void NextActivate::describe(Describe<NextActivate>& d) {
    d.field("Target", &NextActivate::Target)
        .field("AllowPick", &NextActivate::AllowPick)
        .field("Sit", &NextActivate::Sit)
        .field("Frisbee", &NextActivate::Frisbee)
        .field("FishCaught", &NextActivate::FishCaught)
        .field("Flyoff", &NextActivate::Flyoff)
        .field("SnatchFood", &NextActivate::SnatchFood)
        .field("DestroyBallon", &NextActivate::DestroyBallon);
}
MW_REGISTER(NextActivate)

}  // namespace mw
