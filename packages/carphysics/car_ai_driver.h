#pragma once

#include "engine/core/component.h"
#include "packages/carphysics/car_input.h"

namespace bl::carphysics {

class CarController;
class WaypointContainer;

// Drives its car along a waypoint route at up to `maximumSpeed`, slowing for bends, and backs
// out when stuck. After the last waypoint it goes round again (or stops, without `loop`).
class CarAIDriver : public Component {
  public:
    Ref<WaypointContainer> waypointsContainer;
    int currentWaypointIndex = 0;
    float maximumSpeed = 100;         // km/h
    float nextWaypointDistance = 10;  // metres at which a waypoint counts as reached
    bool loop = true;

    // Rounds completed (each time the last waypoint is passed).
    int laps() const { return laps_; }
    // Passed the last waypoint without `loop`: it brakes to a stop.
    bool finished() const { return finished_; }

    // This step's inputs for `car`; called by the car's controller.
    CarInputs drive(CarController& car, float dt);

  private:
    int laps_ = 0;
    bool finished_ = false;
    float stuckFor_ = 0;
    float reverseFor_ = 0;
};

}  // namespace bl::carphysics
