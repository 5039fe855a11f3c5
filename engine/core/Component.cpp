/*
 * Links a component to its owner and, through it, to the scene and its scheduler, which runs
 * routines and delayed calls under this component as their key. Without a scene, enabling only
 * stores the flag and timer requests are dropped silently. The plain accessors don't check: they
 * need an owner, and scene() and engine() need one placed in a scene.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return *owner_->scene(); }
Engine& Component::engine() const { return owner_->scene()->engine(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : std::string_view("Component"); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->scene()) owner_->scene()->onComponentStateChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

// Tests the object's activity and not enabled(), so a disabled component on an active object can
// still start a routine.
void Component::startRoutine(Routine routine) {
    // An inactive object cannot run routines (as a deactivation would end them at once).
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) return;
    scene().scheduler().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (owner_ && owner_->scene()) scene().scheduler().stopRoutines(*this);
}

void Component::invoke(std::function<void()> fn, double delay) {
    if (owner_ && owner_->scene()) scene().scheduler().invoke(*this, std::move(fn), delay, -1);
}

void Component::invokeRepeating(std::function<void()> fn, double delay, double period) {
    // A negative period means a single call, as invoke() passes -1, so one of -0.5 becomes 0 and
    // still repeats.
    if (owner_ && owner_->scene()) scene().scheduler().invoke(*this, std::move(fn), delay, period < 0 ? 0 : period);
}

void Component::cancelInvokes() {
    if (owner_ && owner_->scene()) scene().scheduler().cancelInvokes(*this);
}

}  // namespace engine
