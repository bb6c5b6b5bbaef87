#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"

namespace game {

// Drift points: while the car at hand slides at more than `DriftAngleOffset` degrees between
// its heading and its travel, at `DriftSpeed` km/h or more and on the ground, about a tenth of
// its speed is added each frame. After `TimeoutThreshold` seconds without a drift the chain is
// banked into the total (times the multiplier) and a tenth of it into coins. One per scene.
class ScoreManager : public bl::Component {
  public:
    static bl::Ref<ScoreManager> instance;

    float DriftAngleOffset = 30;  // degrees
    float DriftSpeed = 80;        // km/h
    float TimeoutThreshold = 3;   // seconds
    bl::Ref<bl::Text> ScoreText;
    bl::Ref<bl::GameObject> ScoreBG;
    bl::Ref<bl::Text> TotalScoreText;
    bl::Ref<bl::Text> ScoreMultiplierText;
    std::int32_t ScoreCounter = 0;
    std::int32_t ScoreMultiplier = 1;
    std::int32_t TotalScoreCounter = 0;
    bool isDrifting = false;
    bl::Ref<bl::ParticleSystem> cash;  // the coin burst of a large bank

    void awake() override;
    void update() override;

    void IncreaseMultiplier() { ++ScoreMultiplier; }
    // Banks the running chain at once, without coins.
    void EndCounting();

    // The angle in degrees between `forward` and `velocity` on the ground plane.
    static float driftAngle(bl::Vector3 forward, bl::Vector3 velocity);

  private:
    void bank();
    float ScoreCounterTimeout = 0;
    bool StartCounterTimeout = false;
};

}  // namespace game
