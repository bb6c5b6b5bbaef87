#pragma once

#include <memory>

namespace bl::app {

class GameSession;
class InputRecorder;
struct Options;

// Plays the options' scenario script headless in a session of its own (seed 1 unless --seed is
// given; saves in memory unless --data-dir is), recording it too with --record. Returns 0 when
// every expectation held, 1 when one failed, 2 when the script cannot be read or is malformed.
int runScript(const Options& options);
// Replays the options' recording headless in a session made from it, printing the state
// hashes. Returns 0 when they match the recording's, 1 when one differs, 2 when the recording
// cannot be read or is malformed.
int runReplay(const Options& options);
// Starts writing every frame's input to the options' recording file. Call before the session
// begins. Returns the recorder (which the session's hooks keep); when the file cannot be
// written it records nothing and says why in its problem().
std::shared_ptr<InputRecorder> startRecording(GameSession& session);

}  // namespace bl::app
