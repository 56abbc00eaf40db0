/*
 * Fills one advert spot with a picture and makes it tappable. awake() prepares the image and
 * button and hides the spot, start() picks a game, and LoadTexture() reads or downloads its
 * picture. Both sources meet in showPicture(), which reveals the spot only after a successful
 * decode, so a failure on the way leaves it hidden.
 */
#include "ads/CrossPromotionAd.h"

#include "ads/CrossPromo.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/LinkOpener.h"
#include "platform/net/Http.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Ui.h"

namespace mw {

void CrossPromotionAd::describe(Describe<CrossPromotionAd>& d) {
    d.field("adType", &CrossPromotionAd::adType).state("shown", &CrossPromotionAd::shown_);
}
MW_REGISTER(CrossPromotionAd)

void CrossPromotionAd::awake() {
    // A plain image gives way to a raw image, which can show a downloaded picture.
    if (Image* plain = getComponent<Image>()) {
        // The colour and raycast setting are read before the Image is destroyed, then carried over
        // to its replacement.
        Color c = plain->color();
        bool catches = plain->raycastTarget;
        world().destroy(*plain);
        auto* raw = gameObject().addComponent<RawImage>();
        raw->setColor(c);
        raw->raycastTarget = catches;
    }
    Icon = Ref<RawImage>(getComponent<RawImage>());
    button = Ref<Button>(getComponent<Button>());
    if (button) {
        button->targetGraphic = Ref<Graphic>(Icon.get());
        // The listener is added once and stays on the button, so listening_ is what makes a
        // disabled spot ignore clicks.
        button->onClick.addListener([this] {
            if (listening_) GameLink();
        });
    }
    setShown(false);
}

// Hiding works through alpha and input flags, leaving the object itself active. Raycasts and the
// button are switched together with alpha, so an invisible spot takes no taps.
void CrossPromotionAd::setShown(bool on) {
    shown_ = on;
    if (Icon) {
        Icon->raycastTarget = on;
        Icon->setAlpha(on ? 1.0f : 0.0f);
    }
    if (button) button->interactable = on;
}

void CrossPromotionAd::start() {
    // The feed is checked only at this point: if it arrives later, this spot does not pick a game
    // from it.
    if (!CrossPromo::ins || !CrossPromo::ins->isloaded) return;  // stays invisible
    currentGame = CrossPromo::ins->LoadGame();
    if (!currentGame) return;
    startCoroutine(LoadTexture());
}

// Gives the picture address that suits adType, which is a content path or a web address depending
// on the feed. Without a game it is empty.
std::string CrossPromotionAd::CurrentGameAdType() const {
    if (!currentGame) return "";
    switch (adType) {
        case AdType::Banner:
            return currentGame->Banner;
        case AdType::Intersitital:
            return currentGame->Interstitial;
        case AdType::Native:
            return currentGame->Native;
    }
    return "";
}

std::shared_ptr<Texture> CrossPromotionAd::decodePicture(const std::string& bytes, std::string& error) {
    auto tex = std::make_shared<Texture>();
    if (!image::decode(bytes, *tex, error)) return nullptr;
    // Limits are checked on the decoded size: 2048 by 2048 passes, while 2049 by 100 is refused
    // with an error.
    if (tex->width <= 0 || tex->height <= 0 || tex->width > kMaxPictureSide ||
        tex->height > kMaxPictureSide) {
        error = "the picture is empty or larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
        return nullptr;
    }
    return tex;
}

bool CrossPromotionAd::readShippedPicture(std::string& bytes, std::string& error) const {
    const std::filesystem::path file = assets::resolve(currentContentDir(), CurrentGameAdType(), error);
    return !file.empty() && assets::readFile(file, bytes, error, kMaxPictureBytes);
}

void CrossPromotionAd::showPicture(const std::string& bytes) {
    std::string error;
    std::shared_ptr<Texture> picture = decodePicture(bytes, error);
    if (!picture) {
        logDebug("CrossPromotionAd: " + error);
        return;
    }
    // Icon is empty when the object had neither an Image nor a RawImage, and then there is nothing
    // to draw on.
    if (!Icon) return;
    Icon->setTexture(picture);
    if (auto* rect = getComponent<RectTransform>())
        rect->sizeDelta = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    // Comes last, so the spot appears with its texture and size already set; a 320 by 50 picture
    // gives a sizeDelta of 320 by 50.
    setShown(true);
}

Routine CrossPromotionAd::LoadTexture() {
    // Only the feed that ships with the game names pictures in content; a downloaded one
    // names web addresses, which are all a download fetches.
    if (CrossPromo::ins && CrossPromo::ins->fromContent) {
        std::string bytes, error;
        if (readShippedPicture(bytes, error))
            showPicture(bytes);
        else
            logDebug("CrossPromotionAd: " + error);
        co_return;
    }
    double timeout = CrossPromo::ins ? CrossPromo::ins->timeoutSeconds : 10.0;
    auto request = net::get(CurrentGameAdType(), {timeout, kMaxPictureBytes});
    const net::HttpResult& r = co_await *request;
    if (!r.ok()) {
        logDebug(r.error);
        co_return;
    }
    showPicture(r.body);
}

void CrossPromotionAd::GameLink() {
    if (!currentGame) return;
    // The added text begins with "&", so the feed's link must already contain a "?" query, as a
    // store link ending in "details?id=..." does.
    openLink(currentGame->GameLink + "&referrer=utm_source=Marlowind");
}

}  // namespace mw
