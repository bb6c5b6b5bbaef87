#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace game {

// What the gameplay HUD's pick-up panel tells a pick-up button: whether the pick-up's reward
// was already collected by video, and the plain reward to grant otherwise.
class PickupRewards {
  public:
    virtual ~PickupRewards() = default;
    virtual bool FuelByVideo() const = 0;
    virtual bool CashByVideo() const = 0;
    virtual bool NitroByVideo() const = 0;
    virtual void SingleFuel() = 0;
    virtual void SingleCash() = 0;
    virtual void SingleNitro() = 0;
};

// The shrinking ring on a pick-up button of the gameplay HUD: it empties in 5 s of game time
// and the button then goes away; whenever the button goes (run out or used), the plain pick-up
// reward is granted unless the video reward was collected.
class DoubleRewardButton : public bl::Component {
  public:
    bool fuel = false;
    bool coin = false;
    bool Nos = false;
    bl::Ref<bl::Image> Fill;
    bool OneTime = false;
    // The pick-up panel (a component that is a PickupRewards); may be absent.
    bl::Ref<bl::Component> rewards;

    static constexpr float kEmptyPerSecond = 0.2f;

    void onEnable() override;
    void update() override;
    void onDisable() override;
};

}  // namespace game
