/*
 * Runs a star rating and turns it into one of two links. OnClicked is the centre: a tap and each
 * step of the fill animation go through it, and it sets the star images, the rating and which of
 * the two buttons shows. Rateus and SendEmail then build a store or mail link and hand it to
 * openLink; neither reads the rating, so button visibility alone steers the player.
 */
#include "analytics/RateUsStarManager.h"

#include <cctype>
#include "analytics/Constids.h"
#include "platform/core/Log.h"
#include "platform/device/LinkOpener.h"

#include "platform/ui/Ui.h"

namespace mw {

void RateUsStarManager::describe(Describe<RateUsStarManager>& d) {
    d.field("numberOfStarsToAcceptReview", &RateUsStarManager::numberOfStarsToAcceptReview)
        .field("stars", &RateUsStarManager::stars)
        .field("buttonRateUs", &RateUsStarManager::buttonRateUs)
        .field("buttonWriteUs", &RateUsStarManager::buttonWriteUs)
        .field("mailto", &RateUsStarManager::mailto)
        .field("subject", &RateUsStarManager::subject)
        .field("body", &RateUsStarManager::body)
        .state("rating", &RateUsStarManager::rating)
        .op("test", &RateUsStarManager::test)
        .op("OnClicked", &RateUsStarManager::OnClicked)
        .op("Rateus", &RateUsStarManager::Rateus)
        .op("SendEmail", &RateUsStarManager::SendEmail)
        .op("Play_ButtonClickSound", &RateUsStarManager::Play_ButtonClickSound);
}
MW_REGISTER(RateUsStarManager)

void RateUsStarManager::SetColorAlpha(GameObject* obj, float alpha) {
    if (!obj) return;
    if (auto* image = obj->getComponent<Image>()) {
        Color c = image->color();
        c.a = alpha;
        image->setColor(c);
    }
}

// The first star keeps the alpha the scene gave it, and the loop clears the others. buttonRateUs
// is left as the scene set it until the first OnClicked.
void RateUsStarManager::awake() {
    for (size_t i = 1; i < stars.size(); ++i)
        SetColorAlpha(stars[i].get(), 0);
    if (buttonWriteUs) buttonWriteUs->setActive(false);
}

// num is the zero-based index of the star, so the rating is one higher. With the default threshold
// of 2.5, num 1 gives rating 2 and shows buttonWriteUs, while num 2 gives rating 3 and shows
// buttonRateUs.
void RateUsStarManager::OnClicked(int num) {
    for (size_t i = 0; i < stars.size(); ++i)
        SetColorAlpha(stars[i].get(), static_cast<int>(i) <= num ? 1.0f : 0.0f);
    rating = num + 1;
    const float k = static_cast<float>(rating);
    if (buttonRateUs) buttonRateUs->setActive(numberOfStarsToAcceptReview <= k);
    if (buttonWriteUs) buttonWriteUs->setActive(k < numberOfStarsToAcceptReview);
}

void RateUsStarManager::test() {
    startCoroutine(fill());
}

Routine RateUsStarManager::fill() {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        logDebug("t");
        OnClicked(i);
        co_await wait(0.3f);
    }
    co_await wait(1.0f);
    // Only the images change here: rating and the buttons keep what the last OnClicked set. With
    // five stars, just the one at index 4 goes clear.
    for (size_t i = 4; i < stars.size(); ++i) {
        logDebug("t2");
        SetColorAlpha(stars[i].get(), 0);
        co_await wait(0.7f);
    }
}

std::string RateUsStarManager::storeLink() {
    return std::string("market://details?id=") + Constids::PACKAGE_NAME;
}

namespace {
// Spaces and reserved characters in the configured texts would otherwise cut the link short.
std::string escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be out of range for isalnum and would index
    // hex wrongly. A space, 0x20, becomes "%20" from its high digit 2 and low digit 0.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == ',' || c == '!') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}
}  // namespace

std::string RateUsStarManager::mailLink() const {
    return "mailto:" + mailto + "?subject=" + escape(subject) + "&body=" + escape(body);
}

void RateUsStarManager::Rateus() {
    openLink(storeLink());
}

void RateUsStarManager::SendEmail() {
    const std::string url = mailLink();
    logDebug("url to open : " + url);
    openLink(url);
}

}  // namespace mw
