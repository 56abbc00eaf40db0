#include "seagull/gameplay.h"

namespace mw {

void gameplay::describe(Describe<gameplay>& d) {
    d.field("sound_touch", &gameplay::sound_touch).op("playlevel", &gameplay::playlevel);
}
MW_REGISTER(gameplay)

void gameplay::playlevel() {}

}  // namespace mw
