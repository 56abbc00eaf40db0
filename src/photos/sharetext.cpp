/*
 * Hands a subject and a text with the store link to the share service and shows its answer. The
 * constructor fills both strings, and as described fields they can also be set from outside.
 */
#include "photos/sharetext.h"

#include "analytics/Constids.h"
#include "photos/ShareNotice.h"
#include "platform/device/ShareSheet.h"

namespace mw {

void sharetext::describe(Describe<sharetext>& d) {
    d.field("subject", &sharetext::subject)
        .field("body", &sharetext::body)
        .field("Notice", &sharetext::Notice)
        .op("shareText", &sharetext::shareText);
}
MW_REGISTER(sharetext)

sharetext::sharetext() : subject(Constids::GAME_FULLNAME), body(std::string(kRecommendation) + storeLink()) {}

std::string sharetext::storeLink() {
    return std::string("https://play.google.com/store/apps/details?id=") + Constids::PACKAGE_NAME;
}

void sharetext::shareText() {
    const share::Result r = share::shareText(subject, body);
    // The empty folder keeps the notice's folder button hidden.
    if (Notice) Notice->tell(r.message, {});
}

}  // namespace mw
