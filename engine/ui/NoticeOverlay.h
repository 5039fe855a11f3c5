#pragma once
#include "engine/runtime/Engine.h"

namespace engine {

// Paints the engine's notices (Engine::notices) over everything else, as
// plates stacked down from the top middle of the safe area, each fading out at
// the end of its time; a text longer than four lines is cut short (the log
// has it whole). A plate takes no taps or clicks: it lies over the game
// without standing in the way of its controls, and the touch controls sit in
// the bottom corners, well away from it.
class NoticeOverlay : public EngineSystem {
public:
    explicit NoticeOverlay(Engine& engine) : engine_(engine) {}

    void paintOverlay(Painter& painter) override;

private:
    Engine& engine_;
};

}  // namespace engine
