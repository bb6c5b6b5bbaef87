/*
 * Gathers mission outcomes by seed and turns them into a pass verdict and a JSON text. Insertion
 * keeps the runs sorted, and the JSON writer depends on that order, since it closes a seed's group
 * as soon as the next run has another seed. Outcomes marked unavailable stay in the listing but
 * count neither towards the verdict nor the win rates. The log line is built from a single outcome
 * and needs no stored runs.
 */
#include "game/autoplay/autoplay_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "packages/network/json.h"

namespace game {

namespace {

double rounded(double v, double step) {
    // Nearest multiple of step: 36.237 with step 0.01 gives 3624 steps, so 36.24.
    return std::round(v / step) * step;
}

}  // namespace

void AutoplayReport::add(std::uint64_t seed, const MissionOutcome& outcome) {
    // Listed by seed, then by mission number, whatever order they were played in.
    auto at = std::find_if(runs_.begin(), runs_.end(), [&](const Run& r) {
        // Both comparisons are strict, so a repeated seed and mission goes in after the earlier
        // one and both are kept.
        return r.seed > seed || (r.seed == seed && r.outcome.mission > outcome.mission);
    });
    runs_.insert(at, {seed, outcome});
}

bool AutoplayReport::allWon() const {
    bool played = false;
    for (const Run& r : runs_) {
        if (!r.outcome.available) continue;
        played = true;
        if (!r.outcome.won()) return false;
    }
    // Still false when there are no runs or none was available, so an empty report does not pass.
    return played;
}

std::string AutoplayReport::line(const MissionOutcome& o) {
    char text[256];
    const std::string name =
        "mission " + std::to_string(o.mission) + (o.title.empty() ? "" : " " + o.title);
    if (!o.available) return name + ": not in this build";
    if (o.completed) {
        std::snprintf(text, sizeof text,
                      ": completed in %.1f s, reward %d (record %d), arrests %d, damage %.0f",
                      o.seconds, o.reward, o.recordReward, o.arrests, o.damage);
    } else {
        std::snprintf(text, sizeof text, ": not completed (%s)", o.failure.c_str());
    }
    std::string out = name + text;
    if (o.doubled) out += ", doubled by the video";
    if (o.restarts > 0) out += ", restarted after " + o.restartedAfter;
    // A completed mission can carry a failure too, as when the bot's 2x video pays nothing after
    // the win.
    if (o.completed && !o.failure.empty()) out += ", then " + o.failure;
    return out;
}

std::string AutoplayReport::json() const {
    using bl::net::Json;
    std::map<int, std::pair<int, int>> rates;  // mission: won, played
    Json::Array seeds;
    Json missions = Json::array();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const MissionOutcome& o = runs_[i].outcome;
        missions.push(Json::object({{"mission", o.mission},
                                    {"title", o.title},
                                    {"available", o.available},
                                    {"completed", o.completed},
                                    {"reachedFrom", o.reachedFrom},
                                    {"seconds", rounded(o.seconds, 0.01)},
                                    {"reward", o.reward},
                                    {"recordReward", o.recordReward},
                                    {"arrests", o.arrests},
                                    {"damage", rounded(o.damage, 0.1)},
                                    {"doubled", o.doubled},
                                    {"restarts", o.restarts},
                                    {"restartedAfter", o.restartedAfter},
                                    {"failure", o.failure}}));
        if (o.available) {
            // A mission's first lookup creates its pair as 0 and 0; one that was never available
            // gets no rate entry.
            auto& [won, played] = rates[o.mission];
            won += o.won();
            ++played;
        }
        // A seed's missions are listed together.
        if (i + 1 == runs_.size() || runs_[i + 1].seed != runs_[i].seed) {
            seeds.push_back(Json::object(
                {{"seed", static_cast<double>(runs_[i].seed)}, {"missions", missions}}));
            // Emptied for the next seed, which would otherwise repeat this one's missions.
            missions = Json::array();
        }
    }
    Json rateList = Json::array();
    for (const auto& [mission, counts] : rates) {
        rateList.push(
            Json::object({{"mission", mission}, {"won", counts.first}, {"runs", counts.second}}));
    }
    return Json::object({{"allWon", allWon()}, {"runs", Json(seeds)}, {"rates", rateList}})
               .pretty() +
           "\n";
}

}  // namespace game
