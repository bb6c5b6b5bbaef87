#include "game/gameplay/failed_panel.h"

#include "game/gameplay/mission_results.h"

void FailedPanel::onEnable() {
    if (results) results->describeFailure();
}
