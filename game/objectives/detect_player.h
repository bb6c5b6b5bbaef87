#pragma once

#include "engine/core/component.h"
#include "game/state/gameplay_events.h"

namespace bl::carphysics {
class CarCamera;
class CarController;
}  // namespace bl::carphysics

namespace game {

class GameController;
class HelicopterFollow;
class PlayerStats;

// On every drivable police car: the swap from the car the player drives into this one. While
// the driven car stands within `kSwapRadius` of this one (in the next lane, or nose to tail)
// the swap button shows, and this car is the one the button takes; driving off hides it. The
// volume is a distance checked each physics step, so the driven car needs no volume of its own
// to be found. The swap itself (`carShift`, after the button's speed test and interstitial) hands
// the controls, the engine, the camera framing, the route and the escort over, and leaves the
// old car parked with its free-car sign and entry marker, to be entered on foot again later.
//
// `Equiped` marks the car the player drives: set when a car is boarded, cleared when it is
// left, and moved by a swap. A locked car is not offered.
class detectPlayer : public bl::Component {
  public:
    static bl::Ref<detectPlayer> instance;   // the car that started last
    static constexpr float kSwapRadius = 9;  // metres: the next lane, or parked at its kerb

    bl::Ref<bl::GameObject> shiftBtn;           // the swap button; from the controller
    bl::Ref<bl::carphysics::CarCamera> Camera;  // the chase camera; from the officer
    bl::Ref<bl::GameObject> otherPlayerCar;     // the driven car, while in this car's volume
    bl::Ref<bl::carphysics::CarController> _CarController;
    bl::Ref<PlayerStats> playerStats;
    bool Equiped = false;

    bl::Ref<GameController> game;
    bl::Ref<HelicopterFollow> escort;  // the police helicopter; may be absent

    void start() override;
    void fixedUpdate() override;

    // Takes this car from the one in `otherPlayerCar`.
    void carShift();

  private:
    void offer(bl::GameObject& driven);
    void withdraw();
    EventSubscriptions subscriptions_;
};

}  // namespace game
