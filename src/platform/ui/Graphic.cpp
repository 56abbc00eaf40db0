/*
 * Gives screen graphics their colour, their timed fades and their registration with the UI system
 * while enabled. A crossFade call stores the start colour, target and start time; update then
 * recomputes the colour from the elapsed time until the end is reached.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace mw {

void Graphic::describe(Describe<Graphic>& d) {
    describeGraphic(d);
}

void Graphic::setColor(Color c) {
    fade_.active = false;
    color_ = c;
}

void Graphic::setAlpha(float a) {
    Color c = color_;
    c.a = a;
    // Going through setColor also stops a running colour fade at the colour it has reached.
    setColor(c);
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // A zero duration must not reach stepFade, which divides by it.
    if (duration <= 0) {
        setColor(target);
        return;
    }
    // Replaces a running fade and starts from the colour shown now, so there is no jump. The start
    // time must come from the same clock that stepFade reads.
    fade_ = Fade{true,    false,  ignoreTimeScale,
                 color_,  target, ignoreTimeScale ? world().unscaledTime() : world().time(),
                 duration};
}

void Graphic::crossFadeAlpha(float a, float duration, bool ignoreTimeScale) {
    Color target = color_;
    target.a = a;
    if (duration <= 0) {
        setColor(target);
        return;
    }
    fade_ = Fade{true,    true,   ignoreTimeScale,
                 color_,  target, ignoreTimeScale ? world().unscaledTime() : world().time(),
                 duration};
}

void Graphic::onEnable() {
    world().service<UiSystem>().add(*this);
}

void Graphic::onDisable() {
    world().service<UiSystem>().remove(*this);
}

void Graphic::update() {
    stepFade();
}

void Graphic::stepFade() {
    if (!fade_.active) return;
    double now = fade_.unscaled ? world().unscaledTime() : world().time();
    float t = static_cast<float>((now - fade_.start) / fade_.duration);
    // Within float noise of the end counts as the end, so a fade of d seconds lands on
    // the frame where d seconds have passed.
    if (t >= 1.0f - 1e-4f) t = 1.0f;
    // Written to color_ directly below, since setColor would end the fade at its first step.
    Color c = Color::lerp(fade_.from, fade_.to, t);
    if (fade_.alphaOnly) {
        color_.a = c.a;
    } else {
        color_ = c;
    }
    if (t >= 1.0f) fade_.active = false;
}

Rect Graphic::screenRect() const {
    return ui::frameOf(gameObject()).rect;
}

void Image::describe(Describe<Image>& d) {
    describeGraphic(d);
    // fillAmount is bound to the member itself, bypassing the clamp; awake passes the value
    // through setFillAmount to restore the 0..1 range.
    d.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillMethod", &Image::fillMethod)
        .field("preserveAspect", &Image::preserveAspect);
}
MW_REGISTER(Image)

void Image::setFillAmount(float f) {
    fillAmount_ = std::clamp(f, 0.0f, 1.0f);
}

void Text::describe(Describe<Text>& d) {
    describeGraphic(d);
    d.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("font", &Text::font)
        .op("SetText", &Text::setText);
}
MW_REGISTER(Text)

void RawImage::describe(Describe<RawImage>& d) {
    describeGraphic(d);
    d.field("texture", &RawImage::texture).field("uvRect", &RawImage::uvRect);
}
MW_REGISTER(RawImage)

}  // namespace mw
