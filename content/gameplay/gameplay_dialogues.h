#pragma once

namespace content {

struct GameplayBuild;

// The gameplay scene's dialogs, over every HUD: the pause menu and its settings (volume, the
// three control schemes), the repair offer for a wrecked car, the failed panel, the time-out
// message and the loading screen.
void buildDialogues(GameplayBuild& b);

}  // namespace content
