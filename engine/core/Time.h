#pragma once
#include <cstdint>

namespace engine {

// The game's clocks. Game time (time since start, the scaled frame duration)
// stands still at time scale 0; unscaled time always runs. All of it advances
// only through the engine's frame, never from the wall clock, so headless runs
// are exactly repeatable.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    // Catch-up is capped so that the game stays controllable when a frame
    // takes long; the simulation then runs slower than real time.
    static constexpr int maxFixedStepsPerFrame = 8;

    double time() const { return time_; }                  // game seconds since start
    double unscaledTime() const { return unscaledTime_; }  // real seconds since start
    float deltaTime() const { return deltaTime_; }         // scaled; 0.02 inside a physics step
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // One setting for the whole run: it survives scene loads.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Engine side: begin a frame, then take fixed steps while there are any.
    void beginFrame(double unscaledDt);
    bool takeFixedStep();
    void endFixedSteps();

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float frameDeltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double fixedAccumulator_ = 0;
    int fixedStepsThisFrame_ = 0;
    bool inFixedStep_ = false;
    std::int64_t frameCount_ = 0;
};

}  // namespace engine
