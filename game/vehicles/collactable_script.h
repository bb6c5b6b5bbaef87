#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/vehicles/weapon_set.h"

namespace game {

// A floating pick-up: the player's helicopter (or boat) flying through it takes fuel, bullets
// or missiles, and it is gone.
class CollactableScript : public bl::Component {
  public:
    enum class Type { Gasoline = 0, AmmoMachinegun = 1, AmmoMissile = 2 };

    WeaponSet set = WeaponSet::Helicopter;
    Type collactableType = Type::Gasoline;
    int Amount = 50;
    bl::AudioClipRef audioClip;

    void onTriggerEnter(bl::Collider& other) override;

  private:
    bool taken_ = false;  // the vehicle's other colliders may touch it in the same step
};

}  // namespace game
