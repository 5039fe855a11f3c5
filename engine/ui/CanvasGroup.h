#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Fades and switches off a whole UI subtree at once: nested groups multiply
// their alpha, one non-interactable group makes everything below it
// non-interactable, and blocksRaycasts false lets the ray pass through the
// subtree to whatever lies underneath.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // What the groups above an object add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    State applyTo(const State& outer) const;
    // Over the object and all its ancestors (enabled groups only).
    static State stateOf(const GameObject& object);

    static void describe(Fields<CanvasGroup>& f);
};

}  // namespace engine
