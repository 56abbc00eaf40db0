/*
 * Sets up the chosen model and skin when the scene starts, then shows and hides the movement
 * controls on request. Showing takes effect at once, while hiding goes through a coroutine with a
 * half-second delay. The pending hides are kept in hiding_ so that a later show can cancel them.
 */
#include "seagull/dogsactive.h"

#include "gamecore/MenuChoices.h"
#include "kits/AnimationDriverC.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/input/MovementJoystick.h"
#include "platform/render/MeshRenderer.h"
#include "seagull/gameplay.h"

namespace mw {

void dogsactive::describe(Describe<dogsactive>& d) {
    d.field("germanshepherds", &dogsactive::germanshepherds)
        .field("models", &dogsactive::models)
        .field("Anim", &dogsactive::Anim)
        .field("joysticks", &dogsactive::joysticks)
        .field("cams", &dogsactive::cams)
        .field("completed", &dogsactive::completed)
        .field("Joystick", &dogsactive::Joystick)
        .field("Player", &dogsactive::Player)
        .field("PlayerTexture", &dogsactive::PlayerTexture)
        .op("enableComponents", &dogsactive::enableComponents)
        .op("disableComponents", &dogsactive::disableComponents);
}
MW_REGISTER(dogsactive)

Animator* dogsactive::activeAnimator() const {
    const auto i = static_cast<size_t>(gameplay::count);
    return i < Anim.size() ? Anim[i].get() : nullptr;
}

void dogsactive::start() {
    world().setTimeScale(1);
    const auto model = static_cast<size_t>(gameplay::count);
    if (model < models.size() && models[model]) models[model]->setActive(true);

    const auto skin = static_cast<size_t>(chosenskin::index);
    // Skins apply to the first model only, whichever model is selected; an index outside the list
    // or an empty slot leaves the existing material in place.
    if (models.empty() || !models[0] || skin >= PlayerTexture.size() || !PlayerTexture[skin]) return;
    if (auto* body = models[0]->getComponentInChildren<MeshRenderer>(true)) {
        // The body gets a material of its own: the shared one also dresses other gulls.
        if (auto shared = body->sharedMaterial()) {
            // Copying keeps the shared material's other settings, and only the copy's main texture
            // is replaced.
            auto own = std::make_shared<Material>(*shared);
            own->setMainTexture(PlayerTexture[skin].shared());
            body->setSharedMaterial(own);
        }
    }
}

void dogsactive::enableComponents() {
    // A hide still waiting out its delay would take back the controls shown here.
    for (Coroutine c : hiding_)
        stopCoroutine(c);
    hiding_.clear();
    if (joysticks) joysticks->setActive(true);
}

void dogsactive::disableComponents() {
    // The handle is stored for enableComponents to stop; a hide started without storing it could
    // not be cancelled by a later show.
    hiding_.push_back(startCoroutine(hideControls()));
}

Routine dogsactive::hideControls() {
    co_await wait(0.5f);
    if (joysticks) joysticks->setActive(false);
    // Clears the run flag so the gull does not keep its running animation once the joystick is
    // gone.
    if (germanshepherds && germanshepherds->getComponent<AnimationDriverC>())
        if (Animator* a = activeAnimator()) a->setBool("run", false);
}

}  // namespace mw
