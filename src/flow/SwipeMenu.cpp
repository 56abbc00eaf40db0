/*
 * Spreads the children evenly over the scrollbar's 0 to 1 range and picks the one whose window
 * holds scroll_pos. While the pointer is down scroll_pos follows the bar; after release it stays
 * put and the bar eases to the chosen child. That child grows, the others shrink, and a change of
 * choice plays a sound.
 */
#include "flow/SwipeMenu.h"

#include "gamecore/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Ui.h"

namespace mw {

void SwipeMenu::describe(Describe<SwipeMenu>& d) {
    d.field("scrollbar", &SwipeMenu::scrollbar)
        .field("scroll_pos", &SwipeMenu::scroll_pos)
        .field("pos", &SwipeMenu::pos)
        .field("distance", &SwipeMenu::distance)
        .field("SwapSound", &SwipeMenu::SwapSound)
        .field("PreVal", &SwipeMenu::PreVal)
        .op("PlaySound", &SwipeMenu::PlaySound)
        .op("Move", &SwipeMenu::Move);
}
MW_REGISTER(SwipeMenu)

namespace {
// Covers a tenth of the remaining gap per call: from 1.0 towards 1.3 it gives 1.03, then 1.057.
void scaleToward(Transform& t, float target) {
    Vec3 s = t.localScale();
    t.setLocalScale({lerp(s.x, target, 0.1f), lerp(s.y, target, 0.1f), 0.0f});
}
}  // namespace

void SwipeMenu::update() {
    const int n = transform().childCount();
    if (n == 0) return;
    pos.assign(static_cast<size_t>(n), 0.0f);
    // One child has nowhere to swipe to; it simply sits at the start.
    distance = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    // Five children give a distance of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < n; ++i)
        pos[static_cast<size_t>(i)] = distance * static_cast<float>(i);

    Scrollbar* bar = scrollbar ? scrollbar->getComponent<Scrollbar>() : nullptr;
    // Each window reaches half a step to both sides. With five children, 0.6 falls in child 2's
    // window, 0.375 to 0.625; the edges themselves belong to neither neighbour.
    auto inWindow = [&](int i) {
        const float p = pos[static_cast<size_t>(i)];
        return p - distance / 2 < scroll_pos && scroll_pos < p + distance / 2;
    };
    if (Input::getMouseButton(0) || Input::touchCount() > 0) {
        if (bar) scroll_pos = bar->value();
    } else if (bar) {
        for (int i = 0; i < n; ++i)
            if (inWindow(i)) bar->setValue(lerp(bar->value(), pos[static_cast<size_t>(i)], 0.1f));
    }

    for (int i = 0; i < n; ++i) {
        if (!inWindow(i)) continue;
        PlaySound(i);
        scaleToward(*transform().child(i), 1.3f);
        for (int j = 0; j < n; ++j)
            if (j != i) scaleToward(*transform().child(j), 0.8f);
    }
}

void SwipeMenu::PlaySound(int val) {
    // update() calls this every frame, so PreVal limits the sound to changes. It starts at 0,
    // which keeps a list opening on the first child silent.
    if (val == PreVal) return;
    if (auto* source = getComponent<AudioSource>(); source && SwapSound) source->playOneShot(SwapSound, 1.0f);
    PreVal = val;
}

void SwipeMenu::Move() {
    const int i = Prefs::getInt(prefkeys::kSavedQuest);
    if (i >= 0 && i < transform().childCount()) scaleToward(*transform().child(i), 1.0f);
}

}  // namespace mw
