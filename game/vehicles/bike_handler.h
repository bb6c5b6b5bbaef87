#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace bl::motorbike {
class BikeCameraHud;
class BikeController;
class BikeFollowCamera;
}  // namespace bl::motorbike

namespace game {

// The per-bike objects of a police motorbike: its rider models (one per character), its entry
// marker, its engine sound and extras, and where the officer steps off. `instance` is the bike
// that started last; the officer's entry zones also point CharStats at the bike at hand.
class bikeHandler : public bl::Component {
  public:
    static bl::Ref<bikeHandler> instance;

    bl::Ref<bl::GameObject> ActiveBike;            // the bike being ridden
    std::vector<bl::Ref<bl::GameObject>> Drivers;  // rider models, one per character
    std::vector<bl::Ref<bl::GameObject>> Pelvis;   // each rider's seat bone, same order
    bl::Ref<bl::GameObject> EnterZone;             // entry marker
    bl::Ref<bl::GameObject> BikeSound;
    bl::Ref<bl::GameObject> Components;     // extras shown while ridden
    bl::Ref<bl::GameObject> BikeTransform;  // the camera's target
    int BikeID = 0;
    bl::Ref<bl::GameObject> GetOutPosition;
    bl::Ref<bl::GameObject> rampTransform;
    bl::Ref<bl::MeshRenderer> myBody;
    int bikeHealth = 100;
    bl::Ref<bl::GameObject> BikeStripPolice;
    bl::Ref<bl::GameObject> Particle;
    // The bike camera that follows the rider, and the HUD script that reads the bike.
    bl::Ref<bl::motorbike::BikeFollowCamera> bikeCamera;
    bl::Ref<bl::motorbike::BikeCameraHud> bikeHud;

    // Shows rider `driver_index` alone, seats him on the bike and points the camera and the HUD
    // at it; the engine sound and extras come on. An index outside Drivers is refused with a log
    // line.
    void ActiveDriver(int driver_index);
    // Hides every rider, the engine sound and the extras.
    void DeActiveAllDrivers();

    // The motorbike's controller on this bike, or null.
    bl::motorbike::BikeController* controller() const;

    // A stop zone (a volume tagged "Park") reached while riding: the bike is held there by
    // its drag for 13 s, the destination's end scene starts and the mission is no longer under
    // way; the zone shows again afterwards.
    void onTriggerEnter(bl::Collider& other) override;
    // A crash at 25 km/h or more while ridden (not against "Enemy" or "Ground") costs 10
    // health; below 2 the bike's health panel opens and the game waits for its repair. Both
    // the bike's speed and the speed of the impact must reach it.
    void onCollisionEnter(const bl::Collision& collision) override;
    static constexpr int kCrashSpeed = 25;
    static constexpr int kCrashDamage = 10;
    static constexpr float kStopZoneSeconds = 13;
    static constexpr float kStopDrag = 10;

    void start() override;
};

}  // namespace game
