/*
 * Keeps a queue of recent frame durations, drops those that have left the window and writes the
 * longest of the rest in whole milliseconds.
 */
#include "game/hud/SlowestFrameLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

namespace game {

void SlowestFrameLabel::start() { label_ = getComponent<engine::Text>(); }

void SlowestFrameLabel::update() {
    const engine::Time& time = engine().time();
    const double now = time.unscaledTime();
    // Frames go in by time, so trimming can stop at the first one still inside the window.
    recent_.emplace_back(now, time.unscaledDeltaTime());
    while (!recent_.empty() && recent_.front().first <= now - window) recent_.pop_front();
    float slowest = 0;
    for (const auto& frame : recent_) slowest = std::max(slowest, frame.second);
    if (label_) label_->text = "SLOWEST " + std::to_string(std::lround(slowest * 1000)) + " ms";
}

}  // namespace game
