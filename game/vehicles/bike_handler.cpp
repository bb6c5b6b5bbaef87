/*
 * Seats a chosen rider on a motorbike and handles what the bike runs into while ridden.
 * ActiveDriver hands one seat to the bike's controller and the follow camera, and gives the HUD
 * the bike. The physics callbacks lean on those links: a crash is judged partly by the HUD's
 * speed, and both callbacks ignore a bike whose controller is not under active control.
 */
#include "game/vehicles/bike_handler.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "game/gameplay/game_controller.h"
#include "game/state/gameplay_events.h"
#include "game/state/show.h"
#include "packages/motorbike/bike_camera_hud.h"
#include "packages/motorbike/bike_controller.h"
#include "packages/motorbike/bike_follow_camera.h"

namespace game {

bl::Ref<bikeHandler> bikeHandler::instance;

void bikeHandler::start() {
    instance = this;
}

void bikeHandler::onTriggerEnter(bl::Collider& other) {
    bl::GameObject& zone = other.gameObject();
    const bl::motorbike::BikeController* bike = controller();
    // Only the bike being ridden stops there.
    if (!zone.compareTag("Park") || !zone.activeInHierarchy() || !bike || !bike->activeControl) {
        return;
    }
    // Remembered for the delayed callback, which shows this zone again. Hiding it now also makes
    // the active check above turn away further contacts during the stop.
    Particle = &zone;
    zone.setActive(false);
    if (auto* body = getComponent<bl::Rigidbody>()) body->setDrag(kStopDrag);
    GameplayEvents::of(engine()).stopZoneReached.invoke({&zone});
    // The body is looked up afresh when the delay ends, since the component may be gone by then.
    // Drag becomes 0, whatever it was before the stop.
    invoke("StopZone", kStopZoneSeconds, [this] {
        if (auto* b = getComponent<bl::Rigidbody>()) b->setDrag(0);
        show(Particle, true);
    });
}

void bikeHandler::onCollisionEnter(const bl::Collision& collision) {
    const GameController* game = GameController::instance.get();
    const bl::motorbike::BikeController* bike = controller();
    bl::motorbike::BikeCameraHud* hud = bikeHud.get();
    // Only the bike being ridden, in what the HUD reads as its speed.
    if (!game || !game->OnBike() || !bike || !bike->activeControl || !hud) return;
    const bl::GameObject* other = collision.gameObject.get();
    if (other && (other->compareTag("Enemy") || other->compareTag("Ground"))) return;
    // A touch at speed (a bumper kissed in a chase) is no crash: the impact must be as fast.
    const float impactKmh = collision.relativeVelocity.magnitude() * 3.6f;
    // An impact of 7 m/s is 25.2 km/h and counts; 6.9 m/s is 24.84 and does not. The HUD's speed
    // must pass the same limit.
    if (hud->BikeSpeed < kCrashSpeed || impactKmh < kCrashSpeed) return;
    bikeHealth -= kCrashDamage;
    if (hud->healthBarImage)
        hud->healthBarImage->setFillAmount(static_cast<float>(bikeHealth) / 100);
    // From 100 in steps of 10, the ninth crash leaves 10 and the tenth leaves 0, the first value
    // below 2.
    if (bikeHealth < 2) {
        show(hud->BikeHealthPanel, true);
        engine().time().setTimeScale(0);
    }
}

bl::motorbike::BikeController* bikeHandler::controller() const {
    return getComponent<bl::motorbike::BikeController>();
}

void bikeHandler::ActiveDriver(int driver_index) {
    // Checked before anything is hidden, so a bad index leaves the present rider as he was.
    if (driver_index < 0 || driver_index >= static_cast<int>(Drivers.size())) {
        bl::logError("bikeHandler: no rider ", driver_index, " on ", gameObject().name());
        return;
    }
    for (const auto& d : Drivers)
        show(d, false);
    show(Drivers[static_cast<std::size_t>(driver_index)], true);
    // Stays empty when Pelvis is shorter than Drivers; the controller and the camera then receive
    // an empty seat instead of a read past the end.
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

// The seat, camera and HUD links are left as ActiveDriver set them; the next call to it overwrites
// them.
void bikeHandler::DeActiveAllDrivers() {
    for (const auto& d : Drivers)
        show(d, false);
    show(BikeSound, false);
    show(Components, false);
}

}  // namespace game
