/*
 * Mirrors the menu's mode flags in the Play button, the hint and the mode images. Each update
 * calls refresh, which reduces the flags to one index and calls show only when it differs from the
 * last one shown. Without a live menu the index stays -1, as when nothing is picked.
 */
#include "flow/ModeChoice.h"

#include "flow/mainmenu.h"
#include "platform/ui/Ui.h"

namespace mw {

void ModeChoice::describe(Describe<ModeChoice>& d) {
    d.field("Play", &ModeChoice::Play)
        .field("ModeButtons", &ModeChoice::ModeButtons)
        .field("Hint", &ModeChoice::Hint)
        .field("selectedColor", &ModeChoice::selectedColor)
        .state("chosen", &ModeChoice::chosen_)
        .op("refresh", &ModeChoice::refresh);
}
MW_REGISTER(ModeChoice)

void ModeChoice::start() {
    normal_.clear();
    for (const auto& b : ModeButtons)
        normal_.push_back(b ? b->color() : Color::white);
}

void ModeChoice::update() {
    refresh();
}

void ModeChoice::refresh() {
    // refresh can run before start; the colours are collected here so that normal_[i] in show
    // stays in range.
    if (normal_.size() != ModeButtons.size()) start();
    int index = -1;
    if (mainmenu* m = mainmenu::instance.live()) {
        if (m->nestmode)
            index = 0;
        else if (m->beachmode)
            index = 1;
        else if (m->seamode)
            index = 2;
        else if (m->freemode)
            index = 3;
    }
    // chosen_ begins at -2, so the first refresh draws even when no mode is picked.
    if (index != chosen_) show(index);
}

void ModeChoice::show(int index) {
    chosen_ = index;
    if (Play) Play->interactable = index >= 0;
    if (Hint) Hint->setActive(index < 0);
    for (size_t i = 0; i < ModeButtons.size(); ++i) {
        Image* img = ModeButtons[i].get();
        if (!img) continue;
        bool on = static_cast<int>(i) == index;
        img->setColor(on ? selectedColor : normal_[i]);
        // The chosen one a little larger: it reads as picked even to a colour-blind eye.
        float k = on ? 1.08f : 1.0f;
        img->transform().setLocalScale({k, k, 1.0f});
    }
}

}  // namespace mw
