#pragma once
#include <string>
#include <vector>

namespace engine {

// Short messages that the engine itself has for the player (progress that
// could not be saved), shown over the game for a while by the notice overlay.
// The game's own messages are its UI's. Times are the engine's unscaled time,
// so a paused game still shows and ends them.
class Notices {
public:
    static constexpr double shownSeconds = 8;

    struct Notice {
        std::string text;
        double shownAt;
    };

    void show(std::string text, double now);
    // The notices on screen at `now`, oldest first.
    std::vector<Notice> shown(double now) const;

private:
    std::vector<Notice> notices_;
};

}  // namespace engine
