/*
 * Repeats a snow shower by a loop of two methods: startCounter clears the snow and starts the
 * coroutine, which calls startCounter again at its end. With a delay of 20 that is 20 seconds
 * clear and 25 of snow, 45 a round.
 */
#include "funmode/WeatherSystem.h"

#include "platform/core/World.h"
#include "seagull/dogsactive.h"

namespace mw {

void WeatherSystem::describe(Describe<WeatherSystem>& d) {
    d.field("snow", &WeatherSystem::snow)
        .field("delay", &WeatherSystem::delay)
        .field("player", &WeatherSystem::player)
        .state("snowing", &WeatherSystem::snowing)
        .op("startCounter", &WeatherSystem::startCounter);
}
MW_REGISTER(WeatherSystem)

void WeatherSystem::start() {
    if (!player)
        if (auto* rig = getComponent<dogsactive>()) player = Ref<GameObject>(rig->getActivePlayer());
    startCounter();
}

void WeatherSystem::startCounter() {
    if (snow) snow->setActive(false);
    snowing = false;
    startCoroutine(wait());
}

Routine WeatherSystem::wait() {
    // The member wait hides the free function, hence the mw:: in front.
    co_await mw::wait(delay);
    // Ends the loop: without a player no new round is started from here.
    if (!player) co_return;
    if (snow) {
        Vec3 at = snow->transform().position();
        Vec3 gull = player->transform().position();
        // Keeps the snow's own height and is set once a shower, so the snow does not follow the
        // gull while it falls.
        snow->transform().setPosition(Vec3(gull.x, at.y, gull.z));
        snow->setActive(true);
    }
    snowing = true;
    co_await mw::wait(delay + 5.0f);
    startCounter();
}

}  // namespace mw
