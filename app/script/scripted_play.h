#pragma once

namespace bl::app {

class GameSession;

// Plays the option's scenario script headless. Returns 0 when every expectation held, 1 when
// one failed, 2 when the script is malformed.
int runScript(GameSession& session);
// Replays the option's recording headless, printing the state hashes. Returns the exit code.
int runReplay(GameSession& session);
// Starts writing every frame's input to the option's recording file.
void startRecording(GameSession& session);

}  // namespace bl::app
