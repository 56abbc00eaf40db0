#include "flow/LoadingBarLook.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Ui.h"

namespace mw {

void LoadingBarLook::describe(Describe<LoadingBarLook>& d) {
    d.field("source", &LoadingBarLook::source)
        .field("fill", &LoadingBarLook::fill)
        .field("rider", &LoadingBarLook::rider)
        .field("flaps", &LoadingBarLook::flaps)
        .field("tip", &LoadingBarLook::tip)
        .field("tips", &LoadingBarLook::tips)
        .field("speed", &LoadingBarLook::speed);
}
MW_REGISTER(LoadingBarLook)

namespace {
constexpr float kFlapSeconds = 0.12f;
// The next tip in turn, so that a restart shows a new one; the game's random numbers stay
// untouched by a loading screen.
size_t nextTip = 0;
}  // namespace

void LoadingBarLook::start() {
    shown_ = 0;
    if (fill) fill->setFillAmount(0);
    if (tip && !tips.empty()) tip->text = tips[nextTip++ % tips.size()];
}

void LoadingBarLook::update() {
    const float target = source ? source->fillAmount() : 1.0f;
    // Unscaled: a paused game still shows its loading bar moving.
    const float dt = Time::unscaledDeltaTime();
    shown_ = std::min(target, shown_ + std::max(speed * dt * (0.25f + (target - shown_)), 0.002f));
    if (fill) fill->setFillAmount(shown_);
    if (!rider) return;
    // The rider sits in the bar; its anchor is the fill's front edge.
    rider->anchorMin.x = rider->anchorMax.x = shown_;
    if (!flaps.empty()) {
        const auto beat = static_cast<size_t>(Time::unscaledTime() / kFlapSeconds) % flaps.size();
        if (auto* img = rider->gameObject().getComponent<Image>()) img->sprite = flaps[beat];
    }
}

}  // namespace mw
