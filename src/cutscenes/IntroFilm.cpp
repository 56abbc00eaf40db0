/*
 * Keeps a list of canvases invisible while the component is enabled, by zeroing the alpha of their
 * CanvasGroup, and gives each its former alpha back on disable.
 */
#include "cutscenes/IntroFilm.h"

#include "platform/ui/Canvas.h"

namespace mw {

void IntroFilm::describe(Describe<IntroFilm>& d) {
    d.field("covers", &IntroFilm::covers);
}
MW_REGISTER(IntroFilm)

void IntroFilm::onEnable() {
    kept_.assign(covers.size(), 1.0f);
    for (size_t i = 0; i < covers.size(); ++i) {
        if (!covers[i]) continue;
        auto* group = covers[i]->getComponent<CanvasGroup>();
        if (!group) group = covers[i]->addComponent<CanvasGroup>();
        // Stored under the cover's own index, so the list must keep its order until onDisable.
        kept_[i] = group->alpha;
        group->alpha = 0;
    }
}

void IntroFilm::onDisable() {
    for (size_t i = 0; i < covers.size() && i < kept_.size(); ++i)
        if (covers[i])
            if (auto* group = covers[i]->getComponent<CanvasGroup>()) group->alpha = kept_[i];
}

}  // namespace mw
