/*
 * Resolves a click's component and method by name through the type registry. The same lookup runs
 * twice with different outcomes: checkLoaded throws on a missing piece, while invoke logs it and
 * returns, so a click on a vanished target does no more than leave a message.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Registry.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

// The first component of the class registered under `name`.
Component* componentNamed(const GameObject& object, std::string_view name) {
    for (const auto& c : object.components()) {
        // Components without a registered type are passed over, so the callers can use type() on
        // the result without a null check.
        if (c->type() && c->typeName() == name) return c.get();
    }
    return nullptr;
}

}  // namespace

void ClickBinding::invoke(const std::string& owner) const {
    const std::string what = "button '" + owner + "' onClick " + component + "." + method;
    GameObject* object = target.get();
    if (!object) {
        Log::error(what + ": the target object is gone");
        return;
    }
    Component* c = componentNamed(*object, component);
    if (!c) {
        Log::error(what + ": object '" + object->path() + "' has no component '" + component + "'");
        return;
    }
    const MethodInfo* m = c->type()->findMethod(method);
    if (!m) {
        Log::error(what + ": " + component + " has no method '" + method + "'");
        return;
    }
    // The method is called on the pointer that the type's self() gives, not on the Component
    // pointer.
    void* self = c->type()->self(c);
    guarded("a button click", [&] { m->call(self); });
}

void ClickBinding::checkLoaded() const {
    const GameObject* object = target.get();
    if (!object) throw FieldError("/target", "expected the object whose component the click calls, found nothing");
    const Component* c = componentNamed(*object, component);
    if (!c) throw FieldError("/component", "object '" + object->path() + "' has no component '" + component + "'");
    if (c->type()->findMethod(method)) return;
    // Builds a comma-separated list of the methods, so that the error shows what could have been
    // written.
    std::string known;
    for (const MethodInfo& m : c->type()->methods) known += (known.empty() ? "" : ", ") + m.name;
    throw FieldError("/method", component + " has no method '" + method + "'" +
                                    (known.empty() ? " (it has no methods to call)" : " (its methods: " + known + ")"));
}

void ClickBinding::describe(Fields<ClickBinding>& f) {
    f("target", &ClickBinding::target);
    f("component", &ClickBinding::component);
    f("method", &ClickBinding::method);
}

}  // namespace engine
