/*
 * Combines canvas groups into one state, a step at a time: applyTo folds a single group into what
 * surrounds it, and stateOf repeats that from an object up to its root.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::applyTo(const State& outer) const {
    // An outer alpha of 0.5 and a group's 0.4 give 0.2; a group alpha of 3 counts as 1.
    return {outer.alpha * std::clamp(alpha, 0.0f, 1.0f), outer.interactable && interactable, outer.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::stateOf(const GameObject& object) {
    // The combination is order-free (products and conjunctions), so walking upward is fine.
    State state;
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* group : o->getComponents<CanvasGroup>()) {
            if (group->enabled()) state = group->applyTo(state);
        }
    }
    return state;
}

void CanvasGroup::describe(Fields<CanvasGroup>& f) {
    f("alpha", &CanvasGroup::alpha);
    f("interactable", &CanvasGroup::interactable);
    f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
