#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "app/script/outcome.h"
#include "app/script/play_actions.h"
#include "app/script/script_command.h"

namespace bl::app {

class GameSession;

// Runs the commands of a scenario script against a session that has begun: steps its frames,
// feeds its input, performs acts through PlayActions and checks expectations. `out` receives
// what `dump` prints.
class CommandRunner {
  public:
    CommandRunner(GameSession& session, std::ostream& out);

    Outcome run(const ScriptCommand& command);

    PlayActions& actions() { return actions_; }
    // Frames this runner has stepped.
    std::int64_t frames() const { return frames_; }

    // How long `scene` and `until-scene` wait for a scene when no timeout is given, in seconds.
    static constexpr double kSceneTimeout = 30;

  private:
    void step(std::int64_t frames);
    // Steps frames until `name` is the active scene (and, with `loaded`, no load is pending, so
    // a reload of the active scene has happened).
    Outcome untilScene(const std::string& name, double timeout, bool loaded = false);
    Outcome key(const std::string& name, const std::string& how);
    Outcome expectStored(const ScriptCommand& c);
    Outcome expectActive(const std::string& path, bool active);
    Outcome expectLabel(const std::string& path, const std::string& text);
    Outcome expectFill(const std::string& path, double value, double tolerance);
    Outcome expectEvent(const std::string& name, const std::string& service);
    Outcome expectLog(const std::string& text, bool present);
    Outcome screenshot(const std::string& file);
    Outcome dump(const ScriptCommand& c);

    GameSession& session_;
    std::ostream& out_;
    PlayActions actions_;
    std::int64_t frames_ = 0;
    std::size_t eventsAtStart_ = 0;
};

}  // namespace bl::app
