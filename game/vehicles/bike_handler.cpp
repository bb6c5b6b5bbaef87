#include "game/vehicles/bike_handler.h"

#include "engine/log/log.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_follow_camera.h"

bl::Ref<bikeHandler> bikeHandler::instance;

namespace {

void show(const bl::Ref<bl::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

void bikeHandler::start() {
    instance = this;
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
