#pragma once
#include "engine/core/Math.h"

namespace engine {

class SdlPainter;

// What the window shows while the game screen stands upright: the game waits,
// paused, until the phone is turned sideways (or the window made wider).
void paintTurnScreen(SdlPainter& painter, Vec2 screen, bool phone);

}  // namespace engine
