#include "objectives/SitPlayer.h"

namespace mw {

void SitPlayer::describe(Describe<SitPlayer>& d) {
    d.field("SitPosition", &SitPlayer::SitPosition)
        .field("SitAnimation", &SitPlayer::SitAnimation)
        .field("EatAnimation", &SitPlayer::EatAnimation)
        .field("Statement", &SitPlayer::Statement)
        .field("EnableObjects", &SitPlayer::EnableObjects)
        .field("DisableObjects", &SitPlayer::DisableObjects)
        .state("sitting", &SitPlayer::sitting)
        .op("Execute", &SitPlayer::Execute)
        .op("EnableDisableObjects", &SitPlayer::EnableDisableObjects);
}
MW_REGISTER(SitPlayer)

void SitPlayer::Execute() {}
void SitPlayer::EnableDisableObjects() {}

}  // namespace mw
