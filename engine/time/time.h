#pragma once

#include <cstdint>

namespace bl {

// Game and real time of the running frame. Game time is scaled by the time scale and is constant
// within a frame; real (unscaled) time is not scaled. Headless runs advance both by the fixed
// frame time, so no test depends on the machine's speed.
class Time {
  public:
    // Scaled seconds of this frame; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game seconds since start.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Real seconds since start.
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    std::int64_t frameCount() const { return frameCount_; }

    // 0 freezes the game (0, 0.1, 0.5 and 1 are used); negative or non-finite values are refused.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    // Longest frame the game sees; a longer real frame is cut to this (a hitch, a debugger).
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
    // Fixed steps a single frame may run to catch up; the rest of the backlog is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 8;

  private:
    friend class Engine;
    // Advances real and game time by one frame and adds its game time to the fixed-step backlog.
    void beginFrame(double realDelta);
    // Starts the next fixed step of the frame when one is due: game time inside it is the fixed
    // time. False once the backlog is below one step, at time scale 0, or after
    // kMaxFixedStepsPerFrame steps (the rest of the backlog is then dropped).
    bool beginFixedStep();
    void endFixedStep() { inFixedStep_ = false; }

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double fixedAccumulator_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    int fixedStepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    std::int64_t frameCount_ = 0;
};

}  // namespace bl
