/*
 * Scores drifts as a running chain that grows on every drifting frame and is banked after a pause.
 * Each update compares the car's heading with its velocity, then either extends the chain and
 * restarts the timeout or lets the timeout run. Reaching the threshold calls bank, which pays
 * coins; EndCounting closes the chain early without paying.
 */
#include "game/objectives/score_manager.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/time.h"
#include "game/character/char_stats.h"
#include "game/character/player_stats.h"
#include "game/gameplay/police_tools.h"
#include "game/state/save_data.h"
#include "packages/carphysics/car_controller.h"
#include "packages/carphysics/car_physics.h"

namespace game {

bl::Ref<ScoreManager> ScoreManager::instance;

namespace {

void setText(const bl::Ref<bl::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

void ScoreManager::awake() {
    // A second manager destroys its own object and leaves the first in charge.
    if (instance && instance.get() != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    instance = this;
}

float ScoreManager::driftAngle(bl::Vector3 forward, bl::Vector3 velocity) {
    forward.y = 0;
    velocity.y = 0;
    // Both vectors are flattened, so slopes add no angle. A heading of (0, 0, 1) with a velocity
    // of (1, 0, 1) gives 1 / 1.414 = 0.707, which is 45 degrees; driving straight backwards gives
    // 180.
    const float lengths = forward.magnitude() * velocity.magnitude();
    // A standing car has no direction of travel; it reports 0 and so avoids a division by zero.
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos has no result.
    const float c = std::clamp(bl::Vector3::dot(forward, velocity) / lengths, -1.0f, 1.0f);
    return std::acos(c) * bl::mathf::rad2Deg;
}

void ScoreManager::update() {
    // With no active vehicle the timeout stands still too, so an open chain waits instead of being
    // banked.
    if (!bl::carphysics::CarPhysics::of(engine()).activePlayerVehicle()) return;
    CharStats* officer = CharStats::instance.get();
    if (!officer || !officer->OutPos || !officer->OutPos->Player) return;
    bl::carphysics::CarController& car = *officer->OutPos->Player;
    const bl::Rigidbody* body = car.body();
    if (!body) return;
    const float speed = car.speed();
    const float angle = driftAngle(car.transform().forward(), body->velocity());
    const PoliceTools* tools = PoliceTools::instance.get();
    const bool inAir = tools && tools->isInAir;
    if (angle > DriftAngleOffset && speed >= DriftSpeed && !inAir) {
        StartCounterTimeout = false;
        isDrifting = true;
        ScoreCounterTimeout = 0;
        // The fraction is dropped on every frame: at 87 km/h a chain of 100 becomes 108.7 and is
        // stored as 108.
        ScoreCounter = static_cast<std::int32_t>(speed / 10 + static_cast<float>(ScoreCounter));
        setText(ScoreText, std::to_string(ScoreCounter) + " M");
        if (ScoreBG) ScoreBG->setActive(true);
        setText(ScoreMultiplierText,
                ScoreMultiplier > 1 ? "X" + std::to_string(ScoreMultiplier) : std::string());
    } else {
        StartCounterTimeout = true;
        isDrifting = false;
    }
    // Once the timeout has reached the threshold this stays false until a new drift sets it back
    // to 0, so each pause banks once.
    if (StartCounterTimeout && ScoreCounterTimeout < TimeoutThreshold) {
        ScoreCounterTimeout += engine().time().deltaTime();
        if (ScoreCounterTimeout >= TimeoutThreshold) bank();
    }
}

void ScoreManager::bank() {
    // The multiplier raises the total but not the coins: a chain of 250 at X2 adds 500 to the
    // total and 25 coins.
    TotalScoreCounter += ScoreCounter * ScoreMultiplier;
    // An empty chain changes no balance (nor writes one).
    const int coins = ScoreCounter / 10;
    if (SaveData* save = SaveData::instance; save && coins > 0)
        save->setCoins(save->Coins() + coins);
    if (ScoreCounter > 100 && cash) cash->play();
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    setText(TotalScoreText, std::to_string(TotalScoreCounter));
    setText(ScoreText, "");
    setText(ScoreMultiplierText, "");
    if (ScoreBG) ScoreBG->setActive(false);
}

void ScoreManager::EndCounting() {
    // Beyond the threshold, so update cannot bank this chain again before another drift begins.
    ScoreCounterTimeout = TimeoutThreshold + 1;
    TotalScoreCounter += ScoreCounter * ScoreMultiplier;
    ScoreCounter = 0;
    ScoreMultiplier = 1;
    setText(TotalScoreText, std::to_string(TotalScoreCounter));
    setText(ScoreText, "");
    if (ScoreBG) ScoreBG->setActive(false);
}

}  // namespace game
