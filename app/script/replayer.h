#pragma once

#include <ostream>

#include "app/script/recording.h"

namespace bl::app {

class GameSession;

// Plays a Recording back: feeds each frame's recorded input and performs its recorded acts
// before the frame, prints the state hash every StateHash::kInterval frames and when the game
// closes, and compares them with the hashes the recording holds.
class Replayer {
  public:
    explicit Replayer(const Recording& recording) : recording_(recording) {}

    // Sets a session made from the recording's options to the recording's start: its wall
    // clock and saves. Call before the session begins.
    void prepare(GameSession& session) const;
    // Runs a begun session to the recording's end and closes it. Returns 0 when every hash
    // matched the recording, 1 when one differed.
    int play(GameSession& session, std::ostream& out) const;

    // Frames the replay runs: to the end line, or past the last event of a recording cut short.
    std::int64_t frames() const;

  private:
    const Recording& recording_;
};

}  // namespace bl::app
