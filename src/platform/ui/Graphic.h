#pragma once

// Things the screen UI draws: images, texts and raw images. Each takes its rect from the
// RectTransform on its object and blocks the pointer when it is a raycast target.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Colorable.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/scene/Assets.h"
#include "platform/ui/RectTransform.h"

namespace mw {

MW_ENUM(FillMethod, Horizontal, Vertical, Radial360)
MW_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

class Graphic : public Component, public Colorable {
    MW_COMPONENT(Graphic)
  public:
    bool raycastTarget = true;

    Color color() const override { return color_; }
    // A colour set directly ends any fade in progress: the last instruction wins.
    void setColor(Color c) override;
    float alpha() const { return color_.a; }
    void setAlpha(float a);

    // Fades from the current colour (or alpha) to the target over the duration, in game
    // time or, with ignoreTimeScale, in real time. A duration of 0 or less sets it at once.
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale);
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool isFading() const { return fade_.active; }

    Rect screenRect() const;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  protected:
    template <class T>
    static void describeGraphic(Describe<T>& d) {
        d.field("color", &T::color_).field("raycastTarget", &T::raycastTarget);
    }
    Color color_ = Color::white;

  private:
    struct Fade {
        bool active = false;
        bool alphaOnly = false;
        bool unscaled = false;
        Color from, to;
        double start = 0;
        float duration = 0;
    };
    void stepFade();
    Fade fade_;
};

class Image : public Graphic {
    MW_COMPONENT(Image)
  public:
    Asset<Sprite> sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);  // clamped to 0..1
    void awake() override { setFillAmount(fillAmount_); }

  private:
    float fillAmount_ = 1;
};

class Text : public Graphic {
    MW_COMPONENT(Text)
  public:
    Text() { color_ = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // a font under content/fonts; "" for the default one

    void setText(std::string t) { text = std::move(t); }
};

class RawImage : public Graphic {
    MW_COMPONENT(RawImage)
  public:
    Asset<Texture> texture;
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h

    // A texture made at run time (a camera's render target, a downloaded picture); it shows
    // instead of the asset until cleared with null.
    void setTexture(std::shared_ptr<Texture> t) { runtimeTexture_ = std::move(t); }
    std::shared_ptr<Texture> currentTexture() const {
        return runtimeTexture_ ? runtimeTexture_ : texture.shared();
    }

  private:
    std::shared_ptr<Texture> runtimeTexture_;
};

// Sets an optional label's text: a missing one is skipped.
inline void setText(const Ref<Text>& label, std::string s) {
    if (label) label->text = std::move(s);
}

}  // namespace mw
