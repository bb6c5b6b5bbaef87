#pragma once

#include <vector>

#include "engine/core/component.h"

namespace bl {
class Collider;
}

namespace game {

class GameController;

// A roadside head (a speed camera's) that turns every `updateInterval` seconds, the first at
// once, to face the player's car on the ground plane while he drives, else the on-foot camera.
// It holds still while a car ("Player") is inside its own volume, so it keeps facing the road
// as the car passes through.
class RotateItself : public bl::Component {
  public:
    static bl::Ref<RotateItself> instance;  // the one that started last
    float updateInterval = 2;               // seconds
    bl::Ref<GameController> game;           // the scene's when not set

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerExit(bl::Collider& other) override;
    // One turn (what the repeating call runs).
    void Turn();
    // Whether a car is inside; volumes switched off or gone since they came in do not count.
    bool carInside();

  private:
    // The cars' colliders inside the volume (a car's chassis and its entry zone each).
    std::vector<bl::Ref<bl::Collider>> inside_;
};

}  // namespace game
