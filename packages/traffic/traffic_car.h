#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/raycast_vehicle.h"

namespace bl {
class PhysicsWorld;
class Rigidbody;
}  // namespace bl

namespace bl::carphysics {
class CarWheel;
}

namespace bl::traffic {

class LaneNetwork;
class Traffic;

// The driving of one traffic car: it follows the lanes at their speed, picks its way at each
// junction, keeps its distance to the car ahead and stops for what blocks the road. Switching
// it off (a wrecked or parked car) leaves the car standing on its brakes; switching it on
// again drives on from the nearest lane.
class TrafficCar : public Component {
  public:
    std::shared_ptr<const LaneNetwork> lanes;
    float cruiseSpeed = 40;       // km/h at most, below the lane's limit
    float maxDriveForce = 5000;   // newtons
    float brakeDeceleration = 8;  // m/s^2
    float safeGap = 7;            // metres kept to what is ahead, plus a second and a bit
    // Layers whose colliders stop the car (other cars, the player, people).
    std::uint32_t obstacleLayers = 0xffffffffu;

    int currentLane() const { return lane_; }
    // km/h along the car's heading.
    float speed() const;
    // Something is in the way and the car is holding back for it.
    bool blocked() const { return blocked_; }

    // Pulling over: the car moves over toward the kerb (to the right of its lane) and stops
    // there until it is told to rejoin, when it drives back into its lane.
    void pullOver(bool over) { pullOver_ = over; }
    bool pullingOver() const { return pullOver_; }
    float kerbOffset = 2.3f;  // metres right of the lane's line where it waits

    // Puts the car on `lane`, `along` metres in, facing along it, at rest.
    void placeOnLane(int lane, float along);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;

  private:
    Vector3 aimPoint(float lookAhead) const;
    float clearDistance(float speed);
    float scanCars(Vector3 here, Vector3 forward);
    void advance();

    // Looked up once: the body, the traffic and the physics live as long as the car.
    Ref<Rigidbody> body_;
    Traffic* traffic_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<RaycastVehicle> vehicle_;
    std::vector<carphysics::CarWheel*> wheels_;
    std::vector<carphysics::CarWheel*> drawnWheels_;
    std::vector<std::uint32_t> nearby_;  // scratch
    int lane_ = -1;
    int nextLane_ = -1;
    float along_ = 0;
    bool blocked_ = false;
    bool pullOver_ = false;
    float waited_ = 0;
    int stepsSinceRay_ = 0;
    int stepsSinceDecision_ = 0;
    float rayClear_ = 1e9f;
};

}  // namespace bl::traffic
