#include "game/flow/PauseOnFocusLoss.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GamePause.h"
#include "game/flow/PauseResumeHelper.h"

namespace game {

// The button clicks only when it is interactable.
void PauseOnFocusLoss::update() {
    if (!engine().input().focusLost() || !canPause()) return;
    if (auto* button = getComponent<engine::Button>()) button->submit();
}

bool PauseOnFocusLoss::canPause() const {
    // The rig this button hides when it pauses: hidden already, some other screen has taken over.
    const auto* helper = getComponent<PauseResumeHelper>();
    return GamePause::running(engine(), helper ? helper->padRig : engine::Handle<engine::GameObject>()) && onTop();
}

// A tap on the button's middle would reach it, not a panel over it.
bool PauseOnFocusLoss::onTop() const {
    const engine::UiSystem* ui = engine().findSystem<engine::UiSystem>();
    if (!ui) return false;
    const std::vector<engine::RaycastResult> hits = ui->raycast(engine::RectTransform::rectOf(gameObject()).center());
    if (hits.empty()) return false;
    for (const engine::GameObject* o = hits.front().gameObject.get(); o; o = o->parent()) {
        if (o == &gameObject()) return true;
    }
    return false;
}

}  // namespace game
