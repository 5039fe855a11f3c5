#include "engine/ui/ClickBinding.h"

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/reflect/Registry.h"
#include "engine/services/Log.h"

namespace engine {

void ClickBinding::invoke(const std::string& owner) const {
    const std::string what = "button '" + owner + "' onClick " + component + "." + method;
    GameObject* object = target.get();
    if (!object) {
        Log::error(what + ": the target object is gone");
        return;
    }
    for (const auto& c : object->components()) {
        if (!c->type() || c->typeName() != component) continue;
        const MethodInfo* m = c->type()->findMethod(method);
        if (!m) {
            Log::error(what + ": " + component + " has no method '" + method + "'");
            return;
        }
        void* self = c->type()->self(c.get());
        guarded("a button click", [&] { m->call(self); });
        return;
    }
    Log::error(what + ": object '" + object->path() + "' has no component '" + component + "'");
}

void ClickBinding::describe(Fields<ClickBinding>& f) {
    f("target", &ClickBinding::target);
    f("component", &ClickBinding::component);
    f("method", &ClickBinding::method);
}

}  // namespace engine
