#include "content/gameplay/gameplay_panel_guards.h"

#include "content/gameplay/gameplay_build.h"
#include "engine/core/world.h"
#include "game/character/player_sound.h"

namespace content {

using game::PlayerSound;

void guardPanels(GameplayBuild& b) {
    // The pause menu freezes the game, and the repair panel holds the offer clock itself;
    // guarding them would only set the clock back to its restart for every pause.
    constexpr const char* kPanels[] = {
        "GameDialogues/LevelFailed",
        "MissionResults/LevelComplete",
        "Phone",
        "FullMap",
    };
    for (const char* path : kPanels) {
        // A panel the scene leaves out needs no guard.
        if (bl::GameObject* panel = b.world.findIncludingInactive(path)) {
            panel->addComponent<PlayerSound>();
        }
    }
}

}  // namespace content
