/*
 * Records a session by writing down changes rather than whole states: each frame's input is
 * compared with `last_` and its length with `frameTime_`. The session's callbacks drive it, with
 * `beforeFrame` writing input, `afterFrame` noting frame lengths and state hashes, and `finish`
 * closing the file. `writeHeader` is called ahead of the first act or frame, so the later lines
 * can count on it being there. Once `finished_` is set, further calls do nothing.
 */
#include "app/script/input_recorder.h"

#include <cmath>
#include <cstdio>

#include "app/game_session.h"
#include "app/script/recording.h"
#include "app/script/script_parser.h"
#include "app/script/script_value.h"
#include "app/script/state_hash.h"
#include "app/script/wall_time_text.h"
#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace bl::app {

std::string InputRecorder::refusal(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing or empty file has nothing to lose. Something that is not a regular file, such as a
    // directory, also passes here and is left for the open to fail on.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) == 0)
        return "";
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Blank lines and comments are skipped because the header may begin with a comment. The
        // first other line decides, so a file holding only comments is refused.
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("bluelight-recording", 0) == 0) return "";
        break;
    }
    return "refusing to overwrite '" + file.string() + "': it is not a recording";
}

// `last_` starts as input at rest, so anything already held at the first frame is written as a
// change.
InputRecorder::InputRecorder(GameSession& session, const std::filesystem::path& file,
                             std::string comment)
    : session_(session),
      file_(file),
      problem_(refusal(file)),
      comment_(std::move(comment)),
      last_(Recording::restingInput()),
      frameTime_(session.options().frameTime) {
    Engine& engine = session_.engine();
    if (problem_.empty()) {
        // Opening truncates the file, so the refusal check in the initialiser list has to come
        // first.
        out_.open(file, std::ios::trunc);
        if (!out_) problem_ = "cannot write the recording '" + file.string() + "'";
    }
    if (!problem_.empty()) {
        logError(problem_, "; nothing is recorded");
        // Leaves the stream closed, which is what makes `recording()` false and keeps `attach`,
        // `act` and `finish` from doing anything.
        out_.close();
        return;
    }
    // Time and saves are copied now because play will change them, while the header that holds
    // them is written later.
    startTime_ = engine.clock().now();
    for (const std::string& key : engine.store().keys()) {
        if (auto value = engine.store().read(key)) startStore_.emplace_back(key, *value);
    }
    logInfo("recording input to ", file.string());
}

void InputRecorder::attach() {
    if (!recording()) return;
    // Needs a recorder owned by a shared_ptr; otherwise shared_from_this throws.
    auto self = shared_from_this();
    session_.beforeFrame.push_back([self](std::int64_t frame) { self->beforeFrame(frame); });
    session_.afterFrame.push_back([self](std::int64_t frame) { self->afterFrame(frame); });
    session_.engine().application().quitting.add([self] { self->finish(); });
}

void InputRecorder::write(const std::string& line) {
    out_ << line << '\n';
}

// Put off until the first line is due, since the recorder is made before there is an active scene
// to name.
void InputRecorder::writeHeader() {
    if (headerWritten_) return;
    headerWritten_ = true;
    const Options& o = session_.options();
    if (!comment_.empty()) write("# " + comment_);
    write("bluelight-recording " + std::to_string(Recording::kVersion));
    write("seed " + std::to_string(o.seed));
    write("frame-time " + ScriptValue::write(o.frameTime));
    write("start-time " + WallTimeText::formatTime(startTime_));
    write(ScriptParser::format("scene", {session_.engine().scenes().activeScene().name}));
    for (const auto& words : Recording::optionLines(o)) {
        // The first word is the option's name and the rest are its arguments, so each entry must
        // hold at least one word.
        std::vector<std::string> args(words.begin() + 1, words.end());
        write("option " + ScriptParser::format(words[0], args));
    }
    for (const auto& [key, value] : startStore_)
        write(Recording::storeLine(key, value));
}

void InputRecorder::commitPendingHash() {
    if (!pending_) return;
    std::printf("%s\n", StateHash::line(pending_->frame, pending_->hash).c_str());
    // Flushed so that whoever reads the output through a pipe sees each hash as it is made.
    std::fflush(stdout);
    write("hash " + std::to_string(pending_->frame) + " " + StateHash::hex(pending_->hash));
    pending_.reset();
}

void InputRecorder::act(const std::string& line) {
    if (!recording() || finished_) return;
    writeHeader();
    // The held hash describes the state before this act, so it has to be written ahead of it.
    commitPendingHash();
    write(std::to_string(session_.frame()) + " do " + line);
}

void InputRecorder::beforeFrame(std::int64_t frame) {
    if (finished_) return;
    writeHeader();
    commitPendingHash();
    Input::State now = session_.engine().input().state();
    for (const std::string& line : Recording::inputLines(frame, last_, now))
        write(line);
    // Replaced only after the comparison, which needs the previous state. `startFrame` then works
    // on this copy, not on the engine's input.
    last_ = std::move(now);
    Recording::startFrame(last_);
}

void InputRecorder::afterFrame(std::int64_t frame) {
    if (finished_) return;
    // Frames of the window loop vary; a replay needs each one's length. Differences below a
    // nanosecond are rounding in the running total, not a change.
    double t = session_.engine().time().unscaledTime();
    double length = t - lastUnscaledTime_;
    lastUnscaledTime_ = t;
    if (std::fabs(length - frameTime_) > 1e-9) {
        // The new length becomes the reference, so a line appears only when it changes: lengths
        // 0.02, 0.03, 0.03 after a start at 0.02 give one line.
        frameTime_ = length;
        write(std::to_string(frame) + " frame-time " + ScriptValue::write(length));
    }
    // Held back a frame: when the game closes now, the final hash takes its place.
    if ((frame + 1) % StateHash::kInterval == 0) {
        pending_ = PendingHash{frame + 1, StateHash::of(session_.engine())};
    }
}

void InputRecorder::finish() {
    if (!recording() || finished_) return;
    writeHeader();
    finished_ = true;
    pending_.reset();
    std::uint64_t hash = StateHash::of(session_.engine());
    std::printf("%s\n", StateHash::line(session_.frame(), hash).c_str());
    std::fflush(stdout);
    write("end " + std::to_string(session_.frame()) + " " + StateHash::hex(hash));
    out_.close();
    // Tested after closing, because buffered output may fail only when it is flushed. Stream
    // errors stick, so an earlier failed write shows here too.
    if (!out_) {
        problem_ = "writing the recording '" + file_.string() + "' failed; it is incomplete";
        logError(problem_);
        return;
    }
    logInfo("recorded ", session_.frame(), " frames to ", file_.string());
}

}  // namespace bl::app
