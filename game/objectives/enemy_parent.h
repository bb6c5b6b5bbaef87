#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class GameController;
class MissionResults;

// The root of an air or sea attack on a group of enemy units. At start it puts the player's
// helicopter (or boat) at `HeliTrans` and wakes the units; the level completes once, in the
// first frame in which every unit has been destroyed. Until then the marker of the first unit
// still standing is shown, so the player always sees which to go for next.
class EnemyParent : public bl::Component {
  public:
    std::vector<bl::Ref<bl::GameObject>> EnemysTank;
    std::vector<bl::Ref<bl::GameObject>> TankHud;  // one marker per unit, riding on it
    bl::Ref<bl::GameObject> HeliTrans;             // where the player's vehicle starts
    bool onetime = true;                           // the completion has not happened yet

    bl::Ref<GameController> game;
    bl::Ref<MissionResults> results;

    void start() override;
    void update() override;

    // Every unit is gone (destroyed, or never given).
    bool allDestroyed() const;

  private:
    bool hudGone_ = false;  // "NO HUD" is written once
};

// Puts the vehicle the player is in (the helicopter or the boat) at a mission's start point,
// still. Nothing happens on foot, in a car or on the motorbike.
void placePlayerAtStart(GameController& game, const bl::GameObject& at);

}  // namespace game
