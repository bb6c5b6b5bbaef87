#include "app/game_session.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "app/platform_services.h"
#include "app/window/window_loop.h"
#include "content/scenes/scene_registry.h"
#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "game/state/scenes.h"

namespace bl::app {

namespace Keys = game::Keys;
using game::SaveData;
using game::sceneName;
using game::Scenes;

namespace {

constexpr const char* kScratchPrefix = "bluelight-run-";

// Scratch directories of runs that died before removing theirs: each name holds its process id.
void removeAbandonedScratch(const std::filesystem::path& temp) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(kScratchPrefix, 0) != 0 || !entry.is_directory(ec)) continue;
        std::string rest = name.substr(std::char_traits<char>::length(kScratchPrefix));
        char* end = nullptr;
        long pid = std::strtol(rest.c_str(), &end, 10);
        // Only names this code makes: a process id, a dash and mkdtemp's letters.
        if (pid <= 0 || end == rest.c_str() || *end != '-') continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
}

// A fresh private directory under the system's temporary one, or empty when none can be made.
std::filesystem::path makeScratchDirectory() {
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    removeAbandonedScratch(temp);
    std::string pattern =
        (temp / (kScratchPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

GameSession::GameSession(const Options& options) : options_(options) {
    // Scripted play, replay and the bot never touch the player's saves: unless given a data
    // directory they keep saves in memory and other files in a scratch directory removed at the
    // end.
    const bool scripted =
        !options_.script.empty() || !options_.replay.empty() || !options_.autoplay.empty();
    const bool inMemory = scripted && options_.dataDir.empty();
    if (inMemory) {
        scratchDir_ = options_.dataDir = makeScratchDirectory();
    } else if (options_.dataDir.empty()) {
        options_.dataDir = defaultDataDir();
    }
    if (!options_.seedGiven) {
        options_.seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    EngineConfig config;
    // Scripted, replayed and recorded runs read a wall clock that moves only with the frames,
    // so the same input plays the same game.
    if (scripted) {
        config.clock = std::make_unique<ManualClock>();
    } else if (!options_.record.empty()) {
        config.clock = std::make_unique<ManualClock>(std::chrono::system_clock::now());
    } else {
        config.clock = std::make_unique<SystemClock>();
    }
    clockFollowsFrames_ = scripted || !options_.record.empty();
    config.seed = options_.seed;
    engine_ = std::make_unique<Engine>(std::move(config));
    if (inMemory) {
        engine_->setStore(std::make_unique<MemoryStore>());
    } else {
        engine_->setStore(SqliteStore::open(options_.dataDir / "save.db", engine_->clock()));
    }
    engine_->application().setDataDirectory(options_.dataDir);
    engine_->application().setHeadless(options_.headless);
    // Scripted, replayed and recorded runs keep the engine's standard device, so they play
    // the same on every machine; a plain run draws as far as this machine's memory allows.
    if (!clockFollowsFrames_) engine_->application().setSystemMemorySize(SDL_GetSystemRAM());
    content::registerScenes(engine_->scenes());
    installPlatformServices(*this);
    // Scripted play may ask for a picture of any frame; the GL context is made only then.
    installScreenshotHook(*this);
    if (inMemory) {
        if (scratchDir_.empty())
            logWarning("no scratch directory could be made; files are not kept");
        logInfo("saves in memory, files in ", options_.dataDir.string(), ", seed ", options_.seed);
    } else {
        logInfo("data directory ", options_.dataDir.string(), ", seed ", options_.seed);
    }
}

GameSession::~GameSession() {
    shutdown();
    if (!scratchDir_.empty()) {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(scratchDir_, ec);
    }
}

bool GameSession::begin(std::string& error) {
    // A play mode given on the command line starts the gameplay scene in it, as the mode
    // selection would.
    const bool modeGiven = options_.mode > 0 || options_.level >= 0;
    std::string first = !options_.scene.empty() ? options_.scene
                        : modeGiven             ? sceneName(Scenes::Gameplay)
                                                : sceneName(Scenes::Splash);
    if (modeGiven) {
        engine_->store().setInt(Keys::Mode, options_.mode > 0 ? options_.mode : 1);
        if (options_.level >= 0 && SaveData::instance)
            SaveData::instance->CurrentLevel = options_.level;
    }
    if (!engine_->scenes().hasScene(first)) {
        std::string names;
        for (int i = 0; i < 64; ++i) {
            std::string name = engine_->scenes().sceneName(i);
            if (name.empty()) continue;
            names += (names.empty() ? "" : ", ") + name;
        }
        error = "unknown scene '" + first + "'; the scenes are " + names;
        return false;
    }
    // The saved graphics level applies from the first frame; the settings panel pushes changes.
    if (engine_->store().hasKey(Keys::QualityLevel)) {
        engine_->quality().setLevel(engine_->store().getString(Keys::QualityLevel, "Medium"));
    }
    if (options_.timeOfDay) engine_->store().setInt(Keys::TimeOfDay, *options_.timeOfDay);
    if (options_.rain) engine_->store().setInt(Keys::Rain, *options_.rain);
    engine_->scenes().activateNow(first);
    return true;
}

void GameSession::step(double frameTime) {
    for (auto& hook : beforeFrame)
        hook(frame_);
    engine_->step(frameTime);
    if (auto* clock = dynamic_cast<ManualClock*>(&engine_->clock()); clock && clockFollowsFrames_) {
        // Moved to the rounded running total, so rounding each frame does not drift.
        clockSeconds_ += frameTime;
        auto total = std::llround(clockSeconds_ * 1e9);
        if (!clock->advance(std::chrono::nanoseconds(total - clockNanoseconds_)) && !clockAtEnd_) {
            clockAtEnd_ = true;
            logWarning("the wall clock has reached the last time it holds and stops there");
        }
        clockNanoseconds_ = total;
    }
    for (auto& hook : afterFrame)
        hook(frame_);
    ++frame_;
}

void GameSession::shutdown() {
    if (shutDown_ || !engine_) return;
    shutDown_ = true;
    engine_->applicationQuit();
}

}  // namespace bl::app
