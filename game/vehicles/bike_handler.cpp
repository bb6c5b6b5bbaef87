#include "game/vehicles/bike_handler.h"

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/gameplay/game_controller.h"
#include "packages/minimap/minimap_route.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_follow_camera.h"

bikeHandler* bikeHandler::instance = nullptr;

namespace {

void show(const bl::Ref<bl::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void bikeHandler::start() {
    instance = this;
}

void bikeHandler::onDestroy() {
    if (instance == this) instance = nullptr;
}

void bikeHandler::onTriggerEnter(bl::Collider& other) {
    bl::GameObject& zone = other.gameObject();
    GameController* game = GameController::instance;
    if (!zone.compareTag("Park") || !zone.activeInHierarchy() || !game || !game->OnBike ||
        game->CurrentActiveBike.get() != &gameObject()) {
        return;
    }
    Particle = &zone;
    zone.setActive(false);
    auto* body = getComponent<bl::Rigidbody>();
    if (body) body->setDrag(kStopDrag);
    if (game->hooks.CutScenesOnFire) game->hooks.CutScenesOnFire();
    if (game->Route) game->Route->stopRoute();
    game->PlayingMission = false;
    bl::Ref<bikeHandler> self(this);
    invoke("StopZone", kStopZoneSeconds, [self] {
        if (!self) return;
        if (auto* b = self->getComponent<bl::Rigidbody>()) b->setDrag(0);
        show(self->Particle, true);
    });
}

bl::motorbike::BikeController* bikeHandler::controller() const {
    return getComponent<bl::motorbike::BikeController>();
}

void bikeHandler::ActiveDriver(int driver_index) {
    if (driver_index < 0 || driver_index >= static_cast<int>(Drivers.size())) {
        bl::logError("bikeHandler: no rider ", driver_index, " on ", gameObject().name());
        return;
    }
    for (const auto& d : Drivers)
        show(d, false);
    show(Drivers[static_cast<std::size_t>(driver_index)], true);
    bl::Ref<bl::GameObject> seat;
    if (driver_index < static_cast<int>(Pelvis.size())) {
        seat = Pelvis[static_cast<std::size_t>(driver_index)];
    }
    if (auto* bike = controller()) bike->riderBone = seat;
    if (bikeCamera) {
        bikeCamera->rider = seat;
        bikeCamera->target = BikeTransform;
    }
    if (bikeHud) bikeHud->bike = controller();
    show(BikeSound, true);
    show(Components, true);
}

void bikeHandler::DeActiveAllDrivers() {
    for (const auto& d : Drivers)
        show(d, false);
    show(BikeSound, false);
    show(Components, false);
}
