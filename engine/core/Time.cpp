/*
 * Advances the clocks once a frame and deals out fixed steps from the scaled time saved up. Call
 * beginFrame, then takeFixedStep until it returns false, then endFixedSteps, which gives deltaTime
 * its frame value back.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::beginFrame(double unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDt);
    unscaledTime_ += unscaledDt;
    double scaled = unscaledDt * timeScale_;
    frameDeltaTime_ = static_cast<float>(scaled);
    deltaTime_ = frameDeltaTime_;
    time_ += scaled;
    fixedAccumulator_ += scaled;
    fixedStepsThisFrame_ = 0;
}

bool Time::takeFixedStep() {
    // A small tolerance keeps 1/50 s frames from drifting into a missed step.
    constexpr double tolerance = 1e-9;
    if (fixedAccumulator_ + tolerance < fixedDeltaTime || fixedStepsThisFrame_ >= maxFixedStepsPerFrame) {
        // At the cap the backlog is dropped: a 0.5 s frame runs 8 steps and discards the remaining
        // 0.34 s.
        if (fixedStepsThisFrame_ >= maxFixedStepsPerFrame) fixedAccumulator_ = 0;
        return false;
    }
    fixedAccumulator_ -= fixedDeltaTime;
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    ++fixedStepsThisFrame_;
    inFixedStep_ = true;
    deltaTime_ = fixedDeltaTime;
    return true;
}

void Time::endFixedSteps() {
    inFixedStep_ = false;
    deltaTime_ = frameDeltaTime_;
}

}  // namespace engine
