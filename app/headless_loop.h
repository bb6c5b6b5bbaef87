#pragma once

namespace bl::app {

class GameSession;

// Runs the game without a window at the fixed frame time of the options, until the frame
// limit, a quit request, or SIGINT/SIGTERM. Returns the exit code.
int runHeadless(GameSession& session);

}  // namespace bl::app
