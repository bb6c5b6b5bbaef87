#pragma once

#include <vector>

#include "engine/core/component.h"

namespace game {

class GameController;
class MissionResults;

// Starts the mode-1 level the player chose ("Mode" 1, level `SaveData.CurrentLevel` of the
// gameplay controller's `levels`; 0 is free roam): shows that level's objects, puts the player
// in the police car at its start and runs its clock. A drift level is won when the banked drift
// total reaches `driftTarget`; the other kinds decide themselves (finish line, landing zone).
class ModeOneLevel : public bl::Component {
  public:
    bl::Ref<GameController> game;
    bl::Ref<MissionResults> results;
    // Per level index: the drift total that wins it, 0 for levels that are not drift levels.
    std::vector<int> driftTargets;

    void start() override;
    void update() override;

    // The level being played, or 0.
    int level() const { return level_; }

  private:
    void begin();
    int level_ = 0;
    bool won_ = false;
};

}  // namespace game
