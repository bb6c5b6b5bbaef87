#include "game/gameplay/objective_box.h"

#include "engine/core/game_object.h"

namespace game {

void ObjectiveBox::update() {
    if (!text) return;
    const bool mission = missionBox && missionBox->activeInHierarchy() && missionTarget;
    const std::string& wanted = mission ? missionTarget->text : roaming;
    if (text->text != wanted) text->text = wanted;
    // Under the mission's red box, or another box over it, the line would show through.
    bool covered = mission;
    for (const bl::Ref<bl::GameObject>& cover : covers)
        covered = covered || (cover && cover->activeInHierarchy());
    if (text->enabled() == covered) text->setEnabled(!covered);
}

}  // namespace game
