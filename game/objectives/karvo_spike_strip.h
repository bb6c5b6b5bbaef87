#pragma once

#include "engine/core/component.h"
#include "game/state/gameplay_events.h"

namespace bl {
class BoxCollider;
class GameObject;
}  // namespace bl

namespace game {

// The spike strip the police drop across a road: every tyre of a car tagged "Enemy" that rolls
// over it goes flat and the car's body starts to dent. After the player's car is repaired by
// video its tyres are blown up again (`CarRepairAfterDemage`). Its volume is a box trigger on
// the same object.
class Karvo_SpikeStrip : public bl::Component {
  public:
    // The strip that started last; absent once it is gone.
    static bl::Ref<Karvo_SpikeStrip> instance;

    bl::Ref<bl::BoxCollider> col;

    void awake() override;
    void start() override;
    void onTriggerEnter(bl::Collider& other) override;
    void onTriggerStay(bl::Collider& other) override;

    // Every tyre of the player's car inflated again and its body straightened.
    void CarRepairAfterDemage();
    // Deflates the tyres of `car`'s car (found among its parents) that lie on the strip.
    void ForPlayerCar(bl::GameObject& car);

  private:
    EventSubscriptions subscriptions_;
};

}  // namespace game
