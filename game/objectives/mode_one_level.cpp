#include "game/objectives/mode_one_level.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/key_value_store.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_results.h"
#include "game/gameplay/objective_box.h"
#include "game/objectives/score_manager.h"
#include "game/state/gameplay_events.h"
#include "game/state/keys.h"
#include "game/state/save_data.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

void ModeOneLevel::start() {
    if (!game) game = GameController::instance;
    if (!results && game) results = game->gameObject().getComponent<MissionResults>();
    if (!game || engine().store().getInt(Keys::Mode) != 1 || !SaveData::instance) return;
    const int n = SaveData::instance->CurrentLevel;
    if (n <= 0) return;
    if (n >= static_cast<int>(game->levels.size())) {
        bl::logError("mode 1: no level ", n, "; free roam instead");
        return;
    }
    level_ = n;
    // After every script has started, so the car is the package's to board.
    invoke("Begin", 0.05f, &ModeOneLevel::begin);
}

void ModeOneLevel::begin() {
    GameController& g = *game;
    const Level_Data& data = g.levels[static_cast<std::size_t>(level_)];
    g.ActiveLevel(level_);
    if (bl::Text* line = g.Game_Elements.objectiveText.get()) {
        line->text = data.Objectives;
        // The box shows the level's line where it would show the roaming one.
        if (auto* box = line->gameObject().getComponentInParent<ObjectiveBox>())
            box->roaming = data.Objectives;
    }
    // The level has the road to itself, as a mission does, and the phone stays quiet: a call
    // would slow the game while it rings.
    for (const bl::Ref<bl::GameObject>& car : g.EnvirnmentCars) {
        if (car) car->setActive(false);
    }
    GameplayEvents::of(engine()).offerClockSwitched.invoke({false});
    // The first police car waits at the start, and the officer is in it.
    bl::GameObject* car = g.players.empty() ? nullptr : g.players[0].get();
    auto* stats = car ? car->getComponent<PlayerStats>() : nullptr;
    CharStats* officer = CharStats::instance.get();
    if (!stats || !officer || !data.SpawnPoint) return;
    car->setActive(true);
    if (bl::Rigidbody* body = stats->Rigidbody1.get()) {
        const bl::Transform& at = data.SpawnPoint->transform();
        body->setPosition(at.position());
        body->setRotation(at.rotation());
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    officer->OutPos = stats;
    if (stats->Player)
        bl::carphysics::CarPhysics::of(engine()).setActivePlayerVehicle(stats->Player.get());
    g.EnterAfterAd();
    if (data.isTimeBased) g.TimerPaused = true;
}

void ModeOneLevel::update() {
    if (level_ <= 0 || won_) return;
    const std::size_t i = static_cast<std::size_t>(level_);
    const int target = i < driftTargets.size() ? driftTargets[i] : 0;
    const ScoreManager* score = ScoreManager::instance.get();
    if (target <= 0 || !score || score->TotalScoreCounter < target) return;
    won_ = true;
    if (game) game->TimerPaused = false;
    if (results) results->levelCompleted();
}

}  // namespace game
