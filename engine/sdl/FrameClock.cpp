/*
 * Turns SDL's performance counter into frame durations and sleeps. next() moves last_ to the
 * frame's start and pace() measures from it, so pace() belongs after the frame's work; restart()
 * moves it without yielding a duration.
 */
#include "engine/sdl/FrameClock.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/SdlWindow.h"

namespace engine {
namespace {

constexpr double pacedFrame = 1.0 / 60.0;  // without vsync the loop waits this long per frame

double seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

}  // namespace

FrameClock::FrameClock(FrameSteps steps) : steps_(steps), last_(SDL_GetPerformanceCounter()) {}

double FrameClock::next() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured = seconds(now - last_);
    last_ = now;
    return steps_ == FrameSteps::Measured ? std::min(measured, longestFrame) : fixedFrame;
}

void FrameClock::restart() { last_ = SDL_GetPerformanceCounter(); }

void FrameClock::pace(const SdlWindow& window) const {
    if (steps_ == FrameSteps::Fixed || (steps_ == FrameSteps::Measured && window.hasVsync())) return;
    const double spent = seconds(SDL_GetPerformanceCounter() - last_);
    // Cut to whole milliseconds: after 5 ms of work, 11.67 ms remain and it waits 11.
    if (spent < pacedFrame) SDL_Delay(static_cast<Uint32>((pacedFrame - spent) * 1000));
}

}  // namespace engine
