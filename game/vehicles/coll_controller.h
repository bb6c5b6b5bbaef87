#pragma once

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "game/rewards/double_reward_button.h"
#include "game/state/gameplay_events.h"

namespace game {

class AdsManager;
class PlayerStats;
class AutoAdWithSpin;

// The car HUD's fuel gauge and out-of-fuel panel, the rewards of the roadside pick-ups (fuel,
// cash, nitro: a popup offers the doubled reward for a video and grants the single one when it
// closes on its own) and the free-cash videos. One per gameplay scene, reached through
// `Instance`. The refill panel comes up at most once per drive: leaving the car or the
// motorbike, or refilling, lets it come again.
class Coll_Controller : public bl::Component, public PickupRewards {
  public:
    static bl::Ref<Coll_Controller> Instance;

    // The three pick-up popups, each with its ring.
    bl::Ref<bl::GameObject> NosBtn;
    bl::Ref<bl::GameObject> CoinBtn;
    bl::Ref<bl::GameObject> fuelBtn;
    bl::Ref<bl::GameObject> FuelReFillPanel;
    bl::Ref<bl::ParticleSystem> CoinAddEffect;
    bl::Ref<bl::ParticleSystem> NosAddEffect;
    bl::Ref<bl::ParticleSystem> FuelAddEffect;
    bl::Ref<bl::Image> FuelFillImage;
    bool OnetimeFill = false;
    // The doubled reward of the popup of that kind now open was granted.
    bool Coll_Nos = false;
    bool Coll_fuel = false;
    bool Coll_Cash = false;

    // Found at start; either may be absent.
    bl::Ref<AdsManager> handler;
    bl::Ref<AutoAdWithSpin> offers;

    static constexpr float kFullTank = 100;
    static constexpr float kSingleFuel = 20;
    static constexpr int kDoubledCash = 100;
    static constexpr int kSingleCash = 50;
    static constexpr int kFreeCash = 200;

    void start() override;
    void update() override;

    // Opened by the pick-ups: one popup shown, the other two hidden.
    void FuelPanel();
    void CoinPanel();
    void NosPanel();
    // The popups' doubled rewards.
    void FuelAddition();
    void FuelAfterAd();
    void CoinAddition();
    void CoinAfterAd();
    void NosAddition();
    void NosAfterAd();
    // The single rewards, when a popup closes on its own.
    void FuelSingle();
    void CoinSingle();
    void NosSingle();
    // The refill panel's "no": the level fails.
    void fuelPanelOffLevelFail();
    // Free cash for a video, from the HUD and from the phone.
    void FreeCashOnAd();
    void FreeCashAfterAd();
    void FreeCashOnpHONE();
    void FreeCashAd();

    bool FuelByVideo() const override { return Coll_fuel; }
    bool CashByVideo() const override { return Coll_Cash; }
    bool NitroByVideo() const override { return Coll_Nos; }
    void SingleFuel() override { FuelSingle(); }
    void SingleCash() override { CoinSingle(); }
    void SingleNitro() override { NosSingle(); }

  private:
    PlayerStats* drivenCar() const;
    void showOnly(const bl::Ref<bl::GameObject>& popup);
    void raiseRefillPanel();
    void addCoins(int amount);
    void addNitro(int charges);
    void rewarded(void (Coll_Controller::*grant)());
    EventSubscriptions subscriptions_;
};

}  // namespace game
