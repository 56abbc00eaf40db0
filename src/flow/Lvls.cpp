/*
 * Saves this button's level number in "SelectedLvl_", replacing whichever number was picked
 * before.
 */
#include "flow/Lvls.h"

#include "platform/prefs/PrefStore.h"

namespace mw {

void Lvls::describe(Describe<Lvls>& d) {
    d.field("lvln", &Lvls::lvln).op("setLvl", &Lvls::setLvl);
}
MW_REGISTER(Lvls)

void Lvls::setLvl() {
    Prefs::setInt("SelectedLvl_", lvln);
}

}  // namespace mw
