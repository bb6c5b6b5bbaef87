#pragma once

#include <string>

namespace game {

// How one mission went for the bot, as its report lists it.
struct MissionOutcome {
    int mission = -1;
    std::string title;  // as its offer panel shows it
    bool completed = false;
    // The mission that ran first and was restarted from into this one (-1: it was called).
    int reachedFrom = -1;
    // The build has the mission: accepting it starts it rather than saying it is not there yet.
    bool available = true;
    double seconds = 0;    // game seconds from the mission's start to its completion
    int reward = 0;        // coins the completion paid
    int recordReward = 0;  // coins the level record says a completion pays
    int arrests = 0;
    float damage = 0;     // health the vehicle lost, 0..100 a vehicle
    std::string failure;  // why it was not completed; empty when it was
    // The complete panel's 2x video was watched and paid the reward once more (`reward` then
    // counts both payments).
    bool doubled = false;
    // The failed panel's RESTART was taken, after the failure it names.
    int restarts = 0;
    std::string restartedAfter;
    // Completed, paid what the level record gives (twice when doubled), and played out to the
    // end (a run that stalls after the completion, with no complete panel, is not won).
    bool won() const {
        return completed && failure.empty() && reward == recordReward * (doubled ? 2 : 1);
    }
};

}  // namespace game
