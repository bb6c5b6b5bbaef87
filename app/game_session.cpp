#include "app/game_session.h"

#include <chrono>

#include "app/platform_services.h"
#include "content/scenes/scene_registry.h"
#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/sqlite_store.h"
#include "game/state/scenes.h"

namespace bl::app {

GameSession::GameSession(const Options& options) : options_(options) {
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    if (!options_.seedGiven) {
        options_.seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    EngineConfig config;
    config.clock = std::make_unique<SystemClock>();
    config.seed = options_.seed;
    engine_ = std::make_unique<Engine>(std::move(config));
    engine_->setStore(SqliteStore::open(options_.dataDir / "save.db", engine_->clock()));
    engine_->application().setDataDirectory(options_.dataDir);
    engine_->application().setHeadless(options_.headless);
    content::registerScenes(engine_->scenes());
    installPlatformServices(*this);
    logInfo("data directory ", options_.dataDir.string(), ", seed ", options_.seed);
}

GameSession::~GameSession() {
    shutdown();
}

bool GameSession::begin(std::string& error) {
    std::string first = options_.scene.empty() ? sceneName(Scenes::Splash) : options_.scene;
    if (!engine_->scenes().hasScene(first)) {
        error = "unknown scene '" + first + "'";
        return false;
    }
    engine_->scenes().activateNow(first);
    return true;
}

void GameSession::step(double frameTime) {
    for (auto& hook : beforeFrame)
        hook(frame_);
    engine_->step(frameTime);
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
