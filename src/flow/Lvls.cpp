/*
 * Saves lvln to the same kSelectedLvl preference as LvlNum, so the latest press of either counts.
 */
#include "flow/Lvls.h"

#include "gamecore/PrefKeys.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void Lvls::describe(Describe<Lvls>& d) {
    d.field("lvln", &Lvls::lvln).op("setLvl", &Lvls::setLvl);
}
MW_REGISTER(Lvls)

void Lvls::setLvl() {
    Prefs::setInt(prefkeys::kSelectedLvl, lvln);
}

}  // namespace mw
