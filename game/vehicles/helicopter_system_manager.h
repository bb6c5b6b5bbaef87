#pragma once

#include "game/vehicles/armed_vehicle_setup.h"

namespace game {

// Arcade flight holds the height the throttle asks for; simulator flight lifts with a force.
enum class GameType { Arcade = 0, Simulator = 1 };

// The helicopter's set-up: the shared controls, cameras and radar, the flight model, and where
// the cockpit panel sits for each camera. Switched on while the player flies.
class HelicopterSystemManager : public ArmedVehicleSetup {
  public:
    static bl::Ref<HelicopterSystemManager> Instance;

    GameType gameType = GameType::Arcade;
    bool ShowCockpit = true;
    bool MissilesAutoAim = false;

    void awake() override;
    void onDestroy() override;

  protected:
    void cameraApplied(bool outside) override;
};

}  // namespace game
