/*
 * Writes how many of a target are left and pulses the line when that number changes. Show sets the
 * text and charges flash_; update then runs it down frame by frame, swelling the object and fading
 * the text from flashColor back to rest_.
 */
#include "mission/TargetCount.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/Ui.h"

namespace mw {

void TargetCount::describe(Describe<TargetCount>& d) {
    d.field("Left", &TargetCount::Left)
        .field("what", &TargetCount::what)
        .field("flashColor", &TargetCount::flashColor)
        .field("flashSeconds", &TargetCount::flashSeconds)
        .op("Show", &TargetCount::Show);
}
MW_REGISTER(TargetCount)

std::string TargetCount::leftText(int left, const std::string& what) {
    // Zero and below both read as finished. With "peck", 1 gives "1 peck left" and 3 gives "3
    // pecks left".
    if (left <= 0) return "Done!";
    if (what.empty()) return std::to_string(left) + " left";
    return std::to_string(left) + " " + what + (left == 1 ? "" : "s") + " left";
}

void TargetCount::Show(int left) {
    if (!Left) return;
    Left->text = leftText(left, what);
    if (shown_ >= 0 && left != shown_) {
        // Taken only while no flash is running: a change in mid-flash would otherwise store the
        // tinted colour as the one to return to.
        if (flash_ <= 0) rest_ = Left->color();
        flash_ = flashSeconds;
    } else if (shown_ < 0) {
        rest_ = Left->color();
    }
    shown_ = left;
}

void TargetCount::update() {
    if (flash_ <= 0 || !Left) return;
    // Real time: the count still pulses under the success box's slowed clock.
    flash_ = std::max(0.0f, flash_ - world().unscaledDeltaTime());
    const float k = flashSeconds > 0 ? flash_ / flashSeconds : 0.0f;  // 1 at the change, 0 at rest
    // Halfway through, k is 0.5 and the sine 1, so the scale peaks at 1.25 with the colour half
    // blended. The clamp to 0 above makes the last pass restore the resting colour and a scale of
    // 1.
    const float pulse = std::sin(k * 3.14159265f);
    transform().setLocalScale(Vec3(1.0f + 0.25f * pulse, 1.0f + 0.25f * pulse, 1.0f));
    Left->setColor(Color{rest_.r + (flashColor.r - rest_.r) * k, rest_.g + (flashColor.g - rest_.g) * k,
                         rest_.b + (flashColor.b - rest_.b) * k, rest_.a});
}

}  // namespace mw
