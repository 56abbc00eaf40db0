#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/Game.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace mw {

class RawImage;
class Button;
class Texture;

MW_ENUM(AdType, Banner, Intersitital, Native)

// One cross-promotion spot: shows a picture of another game from the feed and opens its
// store page on a tap. Invisible until its picture has arrived.
class CrossPromotionAd : public Component {
    MW_COMPONENT(CrossPromotionAd)
  public:
    static constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;

    AdType adType = AdType::Banner;
    Ref<RawImage> Icon;
    Ref<Button> button;
    std::optional<Game> currentGame;

    void awake() override;
    void start() override;
    void onEnable() override { listening_ = true; }
    void onDisable() override { listening_ = false; }

    void GameLink();
    std::string CurrentGameAdType() const;
    bool shown() const { return shown_; }

    // Pictures are decoded here only, so the decoder can move without touching the spots.
    static std::shared_ptr<Texture> decodePicture(const std::string& bytes, std::string& error);

  private:
    Routine LoadTexture();
    bool readShippedPicture(std::string& bytes, std::string& error) const;
    void showPicture(const std::string& bytes);
    void setShown(bool on);
    bool listening_ = false;
    bool shown_ = false;
};

}  // namespace mw
