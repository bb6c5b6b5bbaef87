/*
 * Passes the panel's opening on to the linked results, if any.
 */
#include "game/gameplay/failed_panel.h"

#include "game/gameplay/mission_results.h"

namespace game {

void FailedPanel::onEnable() {
    if (results) results->describeFailure();
}

}  // namespace game
