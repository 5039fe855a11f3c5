#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Key.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/TouchButton.h"

namespace testing_support {

// The briefing's close control: the shown touch button that sends C; null when none is shown.
inline engine::TouchButton* briefingCloseControl(engine::Engine& e) {
    engine::TouchButton* found = nullptr;
    e.scene().forEachObject([&](engine::GameObject& o) {
        auto* b = o.getComponent<engine::TouchButton>();
        if (b && b->isActiveAndEnabled() && b->key == engine::Key::C) found = b;
        return found == nullptr;
    });
    return found;
}

}  // namespace testing_support
