#pragma once

#include "engine/core/component.h"

namespace game {

class PoliceTools;

// A boost pad: the player's car that drives over it has its nitro held for `Boostime`
// seconds, whatever the player does meanwhile; a motorbike gets its own nitro burst, its ramp
// button locked for 4 s.
class AutoBoost : public bl::Component {
  public:
    float Boostime = 3;

    void onTriggerEnter(bl::Collider& other) override;
    void Normal();
    void NormalRamp();
};

// The brake pedal's picture: pressed and released.
class BrakeRace : public bl::Component {
  public:
    bl::Ref<bl::GameObject> BrakeDown;
    bl::Ref<bl::GameObject> BrakeUp;

    void BrakeDownBtn();
    void BrakeUpBtn();
};

}  // namespace game
