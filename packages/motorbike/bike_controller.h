#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/mathf.h"
#include "engine/physics/raycast_vehicle.h"

namespace bl {
class Rigidbody;
}

namespace bl::motorbike {

class BikeWheel;

// Rides a motorbike on the two BikeWheel children it hangs on a raycast vehicle: the rear wheel
// drives, the front one steers, both brake. The body the physics moves always stays upright on
// its wheels (the controller holds its roll at level, so it never topples); what the player
// sees leans: the `leanPivot` child (the drawn bike, its seat and rider) and the drawn wheels
// lean into turns as far as the speed and the rate of turn ask, and stand upright at rest
// while ridden. Parked (not ridden, or this component disabled) the bike leans on its stand
// with the brakes on.
//
// While ridden (activeControl) it reads, each frame: "Vertical" (up throttle, down brake; the
// brake at a standstill reverses) and "Horizontal" (steer, right positive), plus the on-screen
// pedals and arrows as the named buttons "Throttle", "Brake", "SteerLeft" and "SteerRight"
// (touch buttons hold them).
class BikeController : public Component {
  public:
    BikeController();
    ~BikeController() override;

    // Takes the rider's inputs. Off: parked on its stand, brakes on.
    bool activeControl = false;
    // Full throttle whatever the rider presses, while ridden (the nitro).
    bool forwardAcceleration = false;
    // Where the rider sits (a seat point or the rider's pelvis); the follow camera looks at it.
    Ref<GameObject> riderBone;
    // The drawn part that leans (the bike's model, seat and rider), turned about the bike's
    // forward axis at its own origin, which sits on the ground; optional.
    Ref<GameObject> leanPivot;

    float maxSpeed = 160;          // km/h the engine pushes to
    float maxReverseSpeed = 12;    // km/h
    float acceleration = 7;        // m/s^2 from a standstill at full throttle
    float brakeDeceleration = 10;  // m/s^2 at full brake
    float maxSteerAngle = 32;      // degrees of the front wheel at walking pace
    // Sideways acceleration the steering allows at speed (m/s^2): 9 leans about 42 degrees.
    float maxCornering = 9;
    float maxLeanAngle = 45;  // degrees
    float standLean = -9;     // degrees on the stand (to the left)
    float leanRate = 6;       // per second: how quickly the lean follows the turn

    // Signed speed in km/h over the bike's floor plane, negative while it rolls backwards.
    float speed() const;
    // Degrees from upright the bike is drawn at, positive leaning to the right.
    float lean() const { return lean_ * mathf::rad2Deg; }
    Rigidbody* body() const;
    RaycastVehicle* vehicle() const { return vehicle_.get(); }
    const std::vector<BikeWheel*>& wheels() const { return wheels_; }
    // Any wheel on the ground.
    bool isGrounded() const;
    // The inputs it rides with: throttle and brake 0..1, steer -1..1.
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float steerInput() const { return steer_; }
    // Degrees of the front wheel now, right positive.
    float steerAngle() const;

    // Scales the bike's velocity by `factor` now; `seconds` of game time later sets it back to
    // the speed it had when the boost began, along the way it then moves. A boost during a
    // boost scales again and restarts the wait, but keeps the first boost's starting speed.
    void multiplySpeed(float factor, float seconds);
    bool isBoosting() const { return boosting_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

  private:
    void readInputs();
    void drive(Rigidbody& b, float dt);
    void holdUpright(Rigidbody& b);
    void leanInto(const Rigidbody& b, float dt, float forwardMs);
    void poseDrawing() const;
    void restoreSpeed();

    Ref<Rigidbody> body_;
    std::unique_ptr<RaycastVehicle> vehicle_;
    std::vector<BikeWheel*> wheels_;
    float throttle_ = 0, brake_ = 0, steer_ = 0;
    float steerRad_ = 0;  // front wheel angle now, smoothed
    bool reversing_ = false;
    float lean_ = 0;           // radians the drawing leans, smoothed
    float wheelbase_ = 1.45f;  // metres between the wheels' hubs
    bool boosting_ = false;
    float boostBaseSpeed_ = 0;  // m/s when the boost began
};

}  // namespace bl::motorbike
