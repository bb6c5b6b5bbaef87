#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace bl {
class AudioSource;
class Rigidbody;
}  // namespace bl

namespace game {

class GameCanvas;

// The fuel tank of the helicopter or of a boat, and its gauge on the vehicle's HUD. The flight
// and boat controllers burn from it; fuel pick-ups and the refuel panels fill it.
class Gasoline : public bl::Component {
  public:
    // The tank of the boat being sailed (the last boat tank that woke, until boarding points it
    // at the boat's own).
    static bl::Ref<Gasoline> Instance;

    float FuelCapacity = 100;
    float CurrentFuel = 100;
    float FuelConsumptionRate = 0.05f;  // per unit of thrust and second
    bl::Ref<bl::AudioSource> audioSource_Gasoline;
    bl::Ref<GameCanvas> canvas;  // where the gauge is drawn; may be absent
    // The helicopter's tank raises the gameplay controller's refuel panel once it runs dry.
    bool helicopterTank = false;
    // A boat's tank frees this body's movement when refilled (a dry boat is held still).
    bl::Ref<bl::Rigidbody> boatBody;

    // A fuel pick-up: fills by `Amount` up to the capacity and plays `clip` once.
    void Add_Gassoline(int Amount, bl::AudioClipRef clip);
    bool empty() const { return CurrentFuel <= 0; }
    // Draws the gauge from CurrentFuel (a non-positive tank reads 0).
    void UpdateGauge();

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;
};

}  // namespace game
