#pragma once

namespace bl::app {

class GameSession;

// Runs the game in a window until it is closed. Returns the exit code.
int runWindow(GameSession& session);
// Renders offscreen for the option's frames, writes the screenshot PNG, and exits.
int runScreenshot(GameSession& session);

}  // namespace bl::app
