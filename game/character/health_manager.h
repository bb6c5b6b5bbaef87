#pragma once

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/state/gameplay_events.h"

namespace game {

class AdsManager;

class PlayerStats;

// Turns the player's car crashes into damage, draws its health bar, and when the car is wrecked
// freezes the game behind the repair panel: repair for an advertisement or for 500 coins, or
// give up the level. One per gameplay scene; a second copy removes itself when it wakes.
class HealthManager : public bl::Component {
  public:
    // The first one woken; absent once it is gone.
    static bl::Ref<HealthManager> instance;
    static HealthManager* Instance() { return instance.get(); }

    bl::Ref<bl::Image> HealthBarFiller;
    float timeout = 2;                // seconds after a hit in which no further hit counts
    float MinmumDamageTolerance = 5;  // m/s of impact below which a knock is no hit
    bl::Ref<bl::GameObject> RepairPanel;
    bl::Ref<bl::GameObject> failPanel;
    // The car HUD's driving controls (the gameplay controller's MobileController), hidden
    // while the wrecked car waits for repair.
    bl::Ref<bl::CanvasGroup> MobileController;

    static constexpr float kCollisionDamage = 15;
    static constexpr float kSpikeDamage = 20;
    static constexpr float kLeastHitSpeed = 25;  // km/h
    static constexpr int kRepairPrice = 500;     // coins

    // A collision of the player's car: 15 points while driving at 25 km/h or more. The speed is
    // the one the car had going into the crash (a head-on knock stops it within the step).
    void GotHit();
    // A spike strip under the player's car: 20 points.
    void PlayerCarDamageBySpike();
    // On entering a car: a wrecked one shows the repair panel at once.
    void Checker();
    // Redraws the bar from the player's car.
    void DamageCarUpdate();
    void Respawn();
    // The repair panel's buttons.
    void RepairOnAdd();
    void RepairOnCash();
    void DamageFail();
    void fail();
    void RepairAfterAdd();
    void MyPanelActive();

    bool canReceiveDamage() const { return canRecieveDamage; }

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

  private:
    // The player's car's stats, or null when there is no player car.
    PlayerStats* playerCar() const;
    void hit(PlayerStats& car, float points);
    void FullyDamaged();
    void showDrivingControls(bool shown);
    void repaired(PlayerStats& car);
    void offerClock(bool running);

    bool canRecieveDamage = true;
    float timer = 2;
    bl::Ref<AdsManager> handler;
    bool OnTimeRepair = false;
    float speedBeforeStep_ = 0;  // km/h, the player's car's, as each physics step began
    bool drivingCar_ = false;    // the officer is in a car, as boarding and leaving said
    EventSubscriptions subscriptions_;
};

}  // namespace game
