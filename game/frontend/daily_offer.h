#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"

namespace bl {
class World;
}

namespace game {

// The main menu opens a due daily reward by itself once per claim in a run of the game: on the
// way in from the splash, and again only after another claim has come due. Coming back from
// the garage or the city after closing it leaves the menu as the player left it, with Play
// under the focus ring. Kept on an object of its own that lives as long as the run.
class DailyOffer : public bl::Component {
  public:
    // True, and remembered, the first time in this run that the menu opens the daily reward for
    // the claim saved as `lastClaim` (the saved text; empty before the first claim).
    static bool FirstFor(bl::World& world, const std::string& lastClaim);

  private:
    std::optional<std::string> offeredFor_;
};

}  // namespace game
