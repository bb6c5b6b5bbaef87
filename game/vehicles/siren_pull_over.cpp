/*
 * Each update looks up the player's active vehicle, reads whether its siren is on, then walks the
 * traffic cars and starts or ends the pull-over of each. The only memory between updates is each
 * car's own pullingOver() flag. With no siren sounding, the same walk releases the cars still
 * waiting.
 */
#include "game/vehicles/siren_pull_over.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/character/player_stats.h"
#include "game/vehicles/my_siren.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"
#include "packages/traffic/traffic_car.h"
#include "packages/traffic/traffic_spawner.h"

namespace game {

void SirenPullOver::update() {
    if (!traffic) return;
    const bl::carphysics::CarController* police =
        bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle();
    const MySiren* bar = nullptr;
    if (police) {
        if (const auto* stats = police->gameObject().getComponent<PlayerStats>()) {
            if (stats->Siren) bar = stats->Siren->getComponent<MySiren>();
        }
    }
    const bool sounding = bar && bar->sirenMode == SirenMode::On;
    bl::Vector3 here, forward, right;
    if (sounding) {
        const bl::Transform& t = police->transform();
        here = t.position();
        forward = t.forward();
        // The heading is flattened so that a slope doesn't shorten the distances measured along
        // it. A heading of (0, 0, 1) gives right (1, 0, 0).
        forward.y = 0;
        forward = forward.normalized();
        right = {forward.z, 0, -forward.x};
    }
    for (const bl::Ref<bl::traffic::TrafficCar>& ref : traffic->cars()) {
        bl::traffic::TrafficCar* car = ref.get();
        if (!car) continue;
        if (!sounding) {
            if (car->pullingOver()) car->pullOver(false);
            continue;
        }
        const bl::Vector3 to = car->transform().position() - here;
        const float ahead = bl::Vector3::dot(to, forward);
        const float side = std::fabs(bl::Vector3::dot(to, right));
        if (!car->pullingOver()) {
            // Starting needs ahead > 0 but release needs ahead < -passed, so a car level with the
            // police car keeps its state instead of flickering.
            if (ahead > 0 && ahead <= reach && side <= roadWidth) car->pullOver(true);
        } else if (ahead < -passed || to.magnitude() > forgotten) {
            car->pullOver(false);
        }
    }
}

}  // namespace game
