/*
 * Turns each frame's real length into game time and a backlog of fixed steps. beginFrame fills the
 * backlog and repeated beginFixedStep calls drain it; endFixedStep must follow each step, or
 * time() and deltaTime() keep giving the fixed values.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace bl {

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        logWarning("time scale ", scale, " refused; it stays ", timeScale_);
        return;
    }
    timeScale_ = scale;
}

void Time::beginFrame(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    unscaledDeltaTime_ = static_cast<float>(std::min<double>(realDelta, kMaxDeltaTime));
    unscaledTime_ += realDelta;
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    // A 0.5 s frame at scale 1 adds 1/3 s, enough for 16 steps of 0.02.
    fixedAccumulator_ += deltaTime_;
    fixedStepsThisFrame_ = 0;
    ++frameCount_;
}

bool Time::beginFixedStep() {
    if (fixedAccumulator_ < fixedDeltaTime_ || timeScale_ <= 0) return false;
    if (fixedStepsThisFrame_ == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = 0;
        return false;
    }
    fixedAccumulator_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepsThisFrame_;
    inFixedStep_ = true;
    return true;
}

}  // namespace bl
