/*
 * Picks a render scale from frame times. frame() fills a window of samples, takes the middle one
 * and lowers the scale at once when it is late, but raises it by one step only after kRoomyWindows
 * roomy windows in a row. Each change, like reset(), skips the next kSettle frames so they don't
 * sway the next choice.
 */
#include "platform/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace mw {

DynamicResolution::DynamicResolution(Limits l) : lim_(l), scale_(l.hi) {}

void DynamicResolution::reset() {
    scale_ = lim_.hi;
    count_ = roomy_ = 0;
    settle_ = kSettle;
}

bool DynamicResolution::frame(double seconds) {
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    if (!std::isfinite(seconds) || seconds < 0) return false;
    samples_[count_++] = seconds;
    if (count_ < kWindow) return false;
    count_ = 0;
    auto mid = samples_.begin() + kWindow / 2;
    std::nth_element(samples_.begin(), mid, samples_.end());
    const double typical = *mid;

    int next = scale_;
    if (typical > lim_.target * kLate) {
        roomy_ = 0;
        // The scene's cost goes with its pixels, the square of the scale: aim straight at the
        // target, at least one step down.
        const double fit = scale_ * std::sqrt(lim_.target / typical);
        // At scale 100 and step 10, a median of twice the target fits 70.7 and snaps to 70.
        const int snapped = static_cast<int>(std::floor(fit / lim_.step)) * lim_.step;
        next = std::max(lim_.lo, std::min(scale_ - lim_.step, snapped));
    } else if (typical < lim_.target * kRoomy) {
        if (++roomy_ >= kRoomyWindows) {
            roomy_ = 0;
            next = std::min(lim_.hi, scale_ + lim_.step);
        }
    } else {
        roomy_ = 0;
    }
    if (next == scale_) return false;
    scale_ = next;
    settle_ = kSettle;
    return true;
}

}  // namespace mw
