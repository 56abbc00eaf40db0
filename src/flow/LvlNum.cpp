/*
 * Stores the button's lvln under the kSelectedLvl preference when setLvl runs, replacing the
 * earlier choice.
 */
#include "flow/LvlNum.h"

#include "gamecore/PrefKeys.h"
#include "platform/prefs/PrefStore.h"

namespace mw {

void LvlNum::describe(Describe<LvlNum>& d) {
    d.field("lvln", &LvlNum::lvln).op("setLvl", &LvlNum::setLvl);
}
MW_REGISTER(LvlNum)

void LvlNum::setLvl() {
    Prefs::setInt(prefkeys::kSelectedLvl, lvln);
}

}  // namespace mw
