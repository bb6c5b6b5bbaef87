#pragma once

#include "game/vehicles/armed_vehicle_setup.h"

namespace bl {
class AudioSource;
}

namespace game {

class GunController;

// The boat's set-up: the shared controls, cameras and radar, and whether the boat carries its
// weapons. Switched on while the player sails.
class BoatSystemManager : public ArmedVehicleSetup {
  public:
    static bl::Ref<BoatSystemManager> Instance;

    bl::Ref<bl::AudioSource> audioSource;
    bool isWeaponsActive = true;
    bl::Ref<GunController> gun;

    void awake() override;
    void onDestroy() override;

  protected:
    void switchedOn() override;
};

}  // namespace game
