#pragma once
#include <cstdint>

namespace engine {

class SdlWindow;

// How the game clock steps from one frame to the next.
enum class FrameSteps {
    Measured,       // the frame's measured duration, at most longestFrame
    Fixed,          // fixedFrame, as fast as the machine goes (--frames)
    FixedRealTime,  // fixedFrame at 60 frames a second, so that a person can play (--record)
};

// The duration of each frame of a windowed run, and the wait that paces the
// loop where presenting does not wait for the display.
class FrameClock {
public:
    static constexpr double longestFrame = 0.1;       // a stall (a breakpoint, a dragged window) must not fling the game ahead
    static constexpr double fixedFrame = 1.0 / 60.0;  // the headless runner's default frame, so recordings replay frame for frame

    explicit FrameClock(FrameSteps steps);

    // The duration of the frame about to run.
    double next();
    // The time away (asleep, say) is not part of the next frame.
    void restart();
    // Waits out the rest of the frame when presenting does not wait for the display. Fixed
    // steps in real time wait on any display: a faster one would run the game ahead.
    void pace(const SdlWindow& window) const;

private:
    FrameSteps steps_;
    std::uint64_t last_;
};

}  // namespace engine
