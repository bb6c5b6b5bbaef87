#pragma once

#include "content/gameplay/gameplay_build.h"

namespace content {

// The gameplay scene's dialogs, over every HUD: the pause menu and its settings (volume, the
// three control schemes), the repair offer for a wrecked car, the failed panel, the time-out
// message and the loading screen.
DialogueButtons buildDialogues(GameplayBuild& b);

}  // namespace content
