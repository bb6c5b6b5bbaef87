/*
 * Drives a game session through a recorded run and checks that it reaches the same states.
 * prepare() puts the session's clock and store at the recording's start. play() then walks the
 * events with a single cursor, carries one input state from frame to frame, and steps the session
 * once a frame. Hashes are collected as they are printed, and compared only after the session has
 * closed. Events must be in frame order, because the cursor moves only forward and waits for an
 * exact frame match.
 */
#include "app/script/replayer.h"

#include <vector>

#include "app/game_session.h"
#include "app/script/play_actions.h"
#include "app/script/script_value.h"
#include "app/script/state_hash.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"

namespace bl::app {

std::int64_t Replayer::frames() const {
    // Reading keeps every frame number within ScriptParser::kMaxFrames.
    if (recording_.end) return recording_.end->frame;
    // The last event's own frame still has to run, hence the + 1: a last event at frame 41 gives
    // 42 frames, numbered 0 to 41.
    return recording_.events.empty() ? 0 : recording_.events.back().frame + 1;
}

void Replayer::prepare(GameSession& session) const {
    Engine& engine = session.engine();
    if (auto* clock = dynamic_cast<ManualClock*>(&engine.clock())) {
        clock->set(recording_.startTime);
    } else {
        logWarning("replay: the wall clock is the machine's; the replay may differ");
    }
    KeyValueStore& store = engine.store();
    if (!store.keys().empty()) {
        logWarning("replay: the store already holds ", store.keys().size(),
                   " values; the replay may differ from the recording");
    }
    for (const auto& [key, value] : recording_.store)
        store.write(key, value);
}

int Replayer::play(GameSession& session, std::ostream& out) const {
    const std::int64_t end = frames();
    if (!recording_.end) {
        logWarning("replay: the recording has no end line (it was cut short); replaying ", end,
                   " frames");
    }
    Engine& engine = session.engine();
    PlayActions actions(session);
    Input::State input = Recording::restingInput();
    double frameTime = recording_.frameTime;
    std::vector<Recording::Hash> printed;
    auto print = [&](std::uint64_t hash) {
        printed.push_back({session.frame(), StateHash::hex(hash)});
        out << StateHash::line(session.frame(), hash) << "\n" << std::flush;
    };

    std::size_t next = 0;
    const auto& events = recording_.events;
    for (std::int64_t frame = 0; frame < end; ++frame) {
        Recording::startFrame(input);
        // Several events may share a frame and are taken in recorded order. An act is performed at
        // once, while input events only gather in `input` until applyState() below.
        for (; next < events.size() && events[next].frame == frame; ++next) {
            const Recording::Event& e = events[next];
            if (e.verb == "do") {
                Outcome done = actions.perform(e.act);
                if (!done.ok()) {
                    logWarning("replay: frame ", frame, ": ", e.act.text, ": ", done.found);
                }
            } else if (e.verb == "frame-time") {
                // The new value already applies to this frame's step and holds until the next such
                // event; text that is no number keeps the old one.
                frameTime = ScriptValue::number(e.args[0]).value_or(frameTime);
            } else {
                Recording::applyInput(e, input);
            }
        }
        engine.input().applyState(input);
        session.step(frameTime);
        // The strict `< end` leaves the closing frame to the hash printed after shutdown().
        if (session.frame() % StateHash::kInterval == 0 && session.frame() < end) {
            print(StateHash::of(engine));
        }
    }
    session.shutdown();
    print(StateHash::of(engine));

    std::vector<Recording::Hash> expected = recording_.hashes;
    if (recording_.end) expected.push_back(*recording_.end);
    if (expected.empty()) {
        out << "replay: the recording holds no hashes to compare with\n";
        return 0;
    }
    int mismatches = 0;
    for (const Recording::Hash& want : expected) {
        const Recording::Hash* got = nullptr;
        for (const Recording::Hash& p : printed) {
            // There is no break, so the last hash printed for a frame wins. If none was, `got`
            // stays null and the frame counts as a mismatch.
            if (p.frame == want.frame) got = &p;
        }
        if (got && got->hex == want.hex) continue;
        ++mismatches;
        out << "replay: state hash at frame " << want.frame << " is "
            << (got ? got->hex : std::string("not taken")) << "; the recording has " << want.hex
            << "\n";
    }
    if (mismatches > 0) return 1;
    out << "replay: " << expected.size() << " state hashes over " << end
        << " frames match the recording\n";
    return 0;
}

}  // namespace bl::app
