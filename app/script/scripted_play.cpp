/*
 * Plays a scenario script or a recording from start to finish and turns the outcome into an exit
 * code. Both paths read and parse the whole file before a session is made, so malformed input
 * returns 2 with nothing played. runScript() then sends rounds of commands through a
 * CommandRunner, with a recorder listening if one is asked for, while runReplay() leaves the play
 * to a Replayer. In both, the order matters: the recorder or replayer gets the session first, then
 * it begins, then it plays.
 */
#include "app/script/scripted_play.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/game_session.h"
#include "app/script/command_runner.h"
#include "app/script/input_recorder.h"
#include "app/script/recording.h"
#include "app/script/replayer.h"
#include "app/script/script_parser.h"
#include "app/script/script_value.h"
#include "app/stop_signal.h"
#include "engine/io/input_file.h"
#include "engine/time/time.h"

namespace bl::app {

namespace {

// The command that plays this scripted session again into the same file.
std::string rerecordCommand(const Options& o) {
    std::string command = "bluelight --headless --script " + o.script.string();
    if (o.seedGiven) command += " --seed " + std::to_string(o.seed);
    if (o.repeat != 1) command += " --repeat " + std::to_string(o.repeat);
    // Compared with a default-constructed Options, so the flag appears only when the frame time
    // was changed.
    if (o.frameTime != Options{}.frameTime)
        command += " --frame-time " + ScriptValue::write(o.frameTime);
    for (const auto& words : Recording::optionLines(o)) {
        for (const std::string& w : words)
            command += " " + w;
    }
    return command + " --record " + o.record.string();
}

// Reads a script or recording; false, with a line on standard error, when it cannot be read.
bool readInput(const std::filesystem::path& path, const char* what, std::istringstream& in) {
    std::string text, error;
    if (!InputFile::read(path, text, error)) {
        std::fprintf(stderr, "bluelight: cannot read the %s '%s': %s\n", what,
                     path.string().c_str(), error.c_str());
        return false;
    }
    in.str(std::move(text));
    return true;
}

bool beginSession(GameSession& session) {
    std::string error;
    if (session.begin(error)) return true;
    std::fprintf(stderr, "bluelight: %s\n", error.c_str());
    return false;
}

}  // namespace

int runScript(const Options& options) {
    const std::string name = options.script.string();
    std::istringstream file;
    if (!readInput(options.script, "script", file)) return 2;
    // The parser needs the session's frame time because the longest `seconds` it accepts depends
    // on it.
    ScriptParser::Result script =
        ScriptParser(ScriptParser::Grammar::Script, options.frameTime).parse(file);
    if (script.errorLine > 0) {
        std::fprintf(stderr, "%s:%d: malformed line: %s\n", name.c_str(), script.errorLine,
                     script.error.c_str());
        return 2;
    }

    Options o = options;
    o.headless = true;
    // A scenario plays the same game on every run.
    if (!o.seedGiven) {
        o.seed = 1;
        o.seedGiven = true;
    }
    GameSession session(o);
    std::shared_ptr<InputRecorder> recorder;
    if (!o.record.empty()) {
        recorder = startRecording(session);
        // An unwritable recording file ends the run here, before any play, instead of after a
        // whole script has run.
        if (!recorder->recording()) {
            std::fprintf(stderr, "bluelight: %s\n", recorder->problem().c_str());
            return 2;
        }
    }
    if (!beginSession(session)) return 2;
    CommandRunner runner(session, std::cout);
    // The lambda holds its own shared pointer, so the recorder stays alive for as long as the
    // runner can call it.
    if (recorder)
        runner.actions().performed = [recorder](const std::string& line) { recorder->act(line); };

    // A stop signal ends the run between frames; the commands cut short are not judged.
    StopSignal::Scope stop;
    std::int64_t round = 0;
    // With a repeat of 0 the count sets no limit, and only a stop signal or a failed command ends
    // the loop.
    for (; (o.repeat == 0 || round < o.repeat) && !StopSignal::requested(); ++round) {
        for (const ScriptCommand& command : script.commands) {
            Outcome outcome = runner.run(command);
            // This has to come before the outcome is looked at, or a command interrupted by the
            // signal would be reported as a failed one.
            if (StopSignal::requested()) break;
            if (!outcome.ok()) {
                std::fprintf(stderr, "%s:%d: %s: %s\n", name.c_str(), command.line,
                             command.text.c_str(), outcome.found.c_str());
                if (o.repeat != 1) {
                    std::fprintf(stderr, "%s: round %lld failed\n", name.c_str(),
                                 static_cast<long long>(round + 1));
                }
                // A failed run closes its session too, before returning.
                session.shutdown();
                return 1;
            }
        }
    }
    // The totals are taken while the session is still open, ahead of shutdown().
    const long long frames = runner.frames();
    const double gameTime = session.engine().time().time();
    session.shutdown();
    // Looked at only after shutdown(), so a recording problem met at any point until then fails
    // the run, even when every command held.
    if (recorder && !recorder->problem().empty()) {
        std::fprintf(stderr, "bluelight: %s\n", recorder->problem().c_str());
        return 1;
    }
    // An interrupted run returns 128 plus the signal number, as shells do: signal 2 gives 130.
    if (StopSignal::requested()) {
        std::printf(
            "%s: stopped by signal %d in round %lld after %lld frames (%.2f s of game "
            "time)\n",
            name.c_str(), StopSignal::signal(), static_cast<long long>(round + 1), frames,
            gameTime);
        // Playing until stopped is what --repeat 0 asks for; any other run was cut short.
        return o.repeat == 0 ? 0 : 128 + StopSignal::signal();
    }
    if (o.repeat == 1) {
        std::printf("%s: %zu commands held over %lld frames (%.2f s of game time)\n", name.c_str(),
                    script.commands.size(), frames, gameTime);
    } else {
        // A run with a repeat of 0 does not get here, since it leaves the loop only by a signal or
        // a failure, and both have returned above.
        std::printf(
            "%s: %lld rounds of %zu commands held over %lld frames (%.2f s of game "
            "time)\n",
            name.c_str(), static_cast<long long>(round), script.commands.size(), frames, gameTime);
    }
    return 0;
}

int runReplay(const Options& options) {
    const std::string name = options.replay.string();
    std::istringstream file;
    if (!readInput(options.replay, "recording", file)) return 2;
    Recording recording;
    std::string error;
    if (!recording.read(file, error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return 2;
    }
    Options o = options;
    o.headless = true;
    // The recording's values replace those from the command line, and must do so before the
    // session is built from `o`.
    o.seed = recording.seed;
    o.seedGiven = true;
    o.scene = recording.scene;
    o.frameTime = recording.frameTime;
    // Clearing both paths keeps the replay from being treated as a scripted or recorded run of its
    // own.
    o.record.clear();
    o.script.clear();
    if (!recording.applyOptions(o, error)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return 2;
    }
    GameSession session(o);
    // The replayer keeps only a reference, so `recording` has to live until play() returns.
    Replayer replayer(recording);
    replayer.prepare(session);
    if (!beginSession(session)) return 2;
    return replayer.play(session, std::cout);
}

std::shared_ptr<InputRecorder> startRecording(GameSession& session) {
    const Options& o = session.options();
    // A scripted session notes the command that would make the recording again; live play has no
    // such command.
    std::string comment =
        o.script.empty() ? "Recorded from live play." : "Re-record: " + rerecordCommand(o);
    auto recorder = std::make_shared<InputRecorder>(session, o.record, comment);
    recorder->attach();
    return recorder;
}

}  // namespace bl::app
