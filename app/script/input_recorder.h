#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"

namespace bl::app {

class GameSession;

// Writes a Recording of a session as it plays: made before the first scene is built, it keeps
// the saves and wall clock the session starts from; then, before each frame, whatever input was
// fed since the last one and the scripted acts performed; every StateHash::kInterval frames the
// state hash; and when the game closes, the final hash. Lines are written as they happen, so a
// session cut short still leaves what it played.
class InputRecorder : public std::enable_shared_from_this<InputRecorder> {
  public:
    // `comment` goes at the top (how to record it again). Nothing is recorded when the file
    // cannot be written; the reason is logged.
    InputRecorder(GameSession& session, const std::filesystem::path& file, std::string comment);

    bool recording() const { return out_.is_open(); }
    // Why nothing is recorded, or why the recording is incomplete (a write failed); empty
    // while all is well.
    const std::string& problem() const { return problem_; }
    // Why `file` must not be recorded over (an existing file that is not a recording), or empty.
    static std::string refusal(const std::filesystem::path& file);
    // Hooks into the session's frames and its closing; the hooks keep the recorder alive.
    void attach();
    // A scripted act (PlayActions::performed) done before the coming frame.
    void act(const std::string& line);

  private:
    void beforeFrame(std::int64_t frame);
    void afterFrame(std::int64_t frame);
    void finish();
    void writeHeader();
    void commitPendingHash();
    void write(const std::string& line);

    GameSession& session_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::string problem_;
    std::string comment_;
    WallTime startTime_;
    std::vector<std::pair<std::string, StoreValue>> startStore_;
    bool headerWritten_ = false;
    bool finished_ = false;
    Input::State last_;
    double frameTime_ = 0;
    double lastUnscaledTime_ = 0;
    struct PendingHash {
        std::int64_t frame;
        std::uint64_t hash;
    };
    std::optional<PendingHash> pending_;
};

}  // namespace bl::app
