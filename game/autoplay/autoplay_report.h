#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/autoplay/mission_outcome.h"

namespace game {

// The bot's results over one or more seeds, as JSON: per seed the outcome of every mission
// asked, and per mission how many of the runs it won.
class AutoplayReport {
  public:
    void add(std::uint64_t seed, const MissionOutcome& outcome);

    // Every asked mission the build has was won (completed and paid what its record gives),
    // and at least one was played.
    bool allWon() const;
    // One line for the log: "mission 6 DRUG PERSON: completed in 36.2 s, reward 1000 ...".
    static std::string line(const MissionOutcome& outcome);
    std::string json() const;

  private:
    struct Run {
        std::uint64_t seed;
        MissionOutcome outcome;
    };
    std::vector<Run> runs_;
};

}  // namespace game
