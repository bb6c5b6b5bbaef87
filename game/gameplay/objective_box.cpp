#include "game/gameplay/objective_box.h"

#include "engine/core/game_object.h"

namespace game {

void ObjectiveBox::update() {
    if (!text) return;
    const bool mission = missionBox && missionBox->activeInHierarchy() && missionTarget;
    const std::string& wanted = mission ? missionTarget->text : roaming;
    if (text->text != wanted) text->text = wanted;
    // Under the mission's red box the line would show through it.
    if (text->enabled() == mission) text->setEnabled(!mission);
}

}  // namespace game
