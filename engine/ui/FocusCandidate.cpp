/*
 * Finds the controls that pad focus may move between, trying canvases from the top down and
 * stopping at the first that offers any.
 */
#include "engine/ui/FocusCandidate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchButton.h"

namespace engine {
namespace {

std::vector<FocusCandidate> candidatesOf(const Canvas& canvas) {
    std::vector<FocusCandidate> found;
    canvas.visitObjects([&](GameObject& object, const CanvasGroup::State& groups) {
        // Skips only this object; those below are visited with their own state and fail the same
        // test.
        if (groups.alpha <= 0 || !groups.interactable) return;
        FocusCandidate candidate;
        candidate.object = &object;
        // One candidate per object, with Button tried first. A button that is not interactable
        // falls through, so a Slider on the same object can still be chosen.
        if (Button* b = object.getComponent<Button>(); b && b->isInteractable()) {
            candidate.button = b;
        } else if (TouchButton* t = object.getComponent<TouchButton>(); t && t->focusable && t->isActiveAndEnabled()) {
            candidate.touchButton = t;
        } else if (Slider* slider = object.getComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
            candidate.slider = slider;
        } else {
            return;
        }
        const Graphic* graphic = object.getComponent<Graphic>();
        candidate.rect = graphic ? graphic->drawRect() : RectTransform::rectOf(object);
        found.push_back(candidate);
    });
    return found;
}

}  // namespace

std::vector<FocusCandidate> FocusCandidate::ofTopCanvas(const std::vector<Canvas*>& canvases) {
    // Backwards through drawing order, so the top-most canvas comes first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<FocusCandidate> found = candidatesOf(**it);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace engine
