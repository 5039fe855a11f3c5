/*
 * Shows or hides one object, chosen anew at each call: the Target handle first, then the object at
 * TargetPath, and with neither given this component's own object.
 */
#include "game/flow/ShowHideHelper.h"

#include "engine/runtime/Engine.h"
#include "engine/services/Log.h"

namespace game {

void ShowHideHelper::describe(engine::Fields<ShowHideHelper>& f) {
    f("Target", &ShowHideHelper::Target);
    f("TargetPath", &ShowHideHelper::TargetPath);
    f.method("Show", &ShowHideHelper::Show);
    f.method("Hide", &ShowHideHelper::Hide);
}

void ShowHideHelper::Show() { set(true); }

void ShowHideHelper::Hide() { set(false); }

void ShowHideHelper::set(bool active) {
    engine::GameObject* target = Target.get();
    if (!target) target = TargetPath.empty() ? &gameObject() : engine().find(TargetPath);
    if (!target) {
        // Reached only when a path was given but found nothing; an empty path has already fallen
        // back to the own object.
        engine::Log::warning("ShowHideHelper: no object at " + TargetPath);
        return;
    }
    target->setActive(active);
}

}  // namespace game
