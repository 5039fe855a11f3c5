#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/runner/FrameTimes.h"
#include "engine/runner/InputDriver.h"
#include "engine/runner/RunOutcome.h"
#include "engine/sdl/FrameClock.h"
#include "engine/sdl/WindowPlacement.h"
#include "engine/sdl/WindowedOptions.h"

namespace engine {

class Engine;
class InputRecorder;
class SdlInput;
class SdlPainter;
class SdlWindow;

// One game in a window, a frame at a time, so that the desktop's loop and the
// browser's per-frame callback run the same thing: frames of play; while the
// screen stands upright, frames of the screen that asks to turn it (the game
// heard of it as a focus loss first, and gets everything let go on return);
// after a content error, frames of its message until the window closes or
// Escape is pressed.
class WindowedRun {
public:
    // What the platform adds to a run made from the command line.
    struct Platform {
        // The player can leave the game from its menus (not in a browser tab).
        bool canQuit = true;
        // After each save of the stored progress (the browser pushes it on to its own storage).
        std::function<void()> afterStoreSave;
        // A desktop window the player sizes, and the game may switch to full
        // screen (not a browser's canvas). Its size and full screen are kept
        // for the next start unless the command line sets them, or the run is
        // a recording or counts its frames.
        bool ownWindow = true;
    };

    // Opens the window, makes the engine (for the device's platform, or the one
    // asked for), lets `installSystems` add its systems and loads the first
    // scene; a content error there leaves the run showing its message.
    // `autopilot` makes the driver for --autoplay (unset: the build has none).
    // Null, with why in `refusal`, when the run cannot start: refused when the
    // recording or the frame times cannot be written or --autoplay has no
    // autopilot, failed when no window opens.
    static std::unique_ptr<WindowedRun> start(const WindowedOptions& options, const std::function<void(Engine&)>& installSystems,
                                              const InputDriver::Factory& autopilot, const Platform& platform, RunOutcome& refusal);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Runs one frame; false once the run is over.
    bool step();
    // Between frames of the desktop's loop: waits out the rest of the frame
    // where presenting does not, and while the window is minimised or hidden
    // or the app is in the background, waits for the events that bring it
    // back (the frame after starts from then).
    void pace();
    void sleepWhileAway();
    // The game loses the focus at once, in a frame run now: the browser stops
    // calling frames of a hidden page, and the game must pause and fall silent
    // before that.
    void loseFocusNow();
    // The game gets the focus back in the next frame.
    void gainFocusNextFrame() { regainFocus_ = true; }

    // Normal, or refused when content was, or failed when the screenshot
    // could not be saved (which is saved here).
    RunOutcome finish();

    Engine& engine() { return *engine_; }
    SdlWindow& window() { return *window_; }

private:
    enum class Phase { Playing, Upright, ShowingError, Over };

    WindowedRun(const WindowedOptions& options, FrameSteps steps);
    bool framesLeft() const { return !options_.frames || frame_ < *options_.frames; }
    bool upright() const;
    bool quitRequested() const;
    SdlPainter& painter();
    // One frame of play; `more` adds to what the devices wrote, as one of them.
    void runFrame(const std::function<void(Input&)>& more = {});
    void playFrame();
    void uprightFrame();
    void errorFrame();
    // A frame of the window's own screen (the turn screen, a content error) in place of the game's.
    void showOwnScreen(const std::function<void(SdlPainter&, Vec2)>& paint);
    void endPlay(std::optional<std::string> problem);
    void restorePlacement();
    // Stores the window's placement once it has stayed changed for a moment
    // (a resize by hand passes many sizes), or at once when `now`.
    void followPlacement(bool now);

    WindowedOptions options_;
    std::unique_ptr<InputRecorder> recorder_;  // null when not recording
    std::unique_ptr<InputDriver> autopilot_;   // null when a person plays
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlInput> devices_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlPainter> painter_;  // for the turn and error screens
    FrameClock clock_;
    FrameTimes frameTimes_;
    Phase phase_ = Phase::Playing;
    std::optional<std::string> problem_;  // the content error that stopped play
    Input aside_;                         // what the devices did while the game was away
    bool regainFocus_ = false;
    long long frame_ = 0;
    bool rememberPlacement_ = false;
    WindowPlacement placement_;    // as last stored
    Vec2 windowedSize_;            // the size out of full screen
    int placementChangedFor_ = 0;  // frames
};

}  // namespace engine
