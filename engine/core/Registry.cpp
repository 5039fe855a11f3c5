/*
 * Stores component types under two keys and builds components from them. The map by class owns
 * each type and the map by name borrows it; both forms of create() end in instantiate().
 */
#include "engine/core/Registry.h"

#include "engine/core/Component.h"

namespace engine {

const MethodInfo* ComponentType::findMethod(std::string_view method) const {
    for (const MethodInfo& m : methods) {
        if (m.name == method) return &m;
    }
    return nullptr;
}

Registry& Registry::global() {
    static Registry registry;
    return registry;
}

const ComponentType& Registry::insert(std::type_index key, std::unique_ptr<ComponentType> type) {
    ComponentType* t = type.get();
    // A second class registered under the same name takes the name over; the earlier type stays
    // reachable by class.
    byName_[t->name] = t;
    byType_.emplace(key, std::move(type));
    return *t;
}

const ComponentType* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::find(const std::type_info& type) const {
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : byName_) out.push_back(name);
    return out;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
    const ComponentType* t = find(name);
    return t ? instantiate(*t) : nullptr;
}

std::unique_ptr<Component> Registry::instantiate(const ComponentType& type) const {
    std::unique_ptr<Component> c = type.create();
    // Set once the constructor has returned; Scene::updatePhases() reads the class's hooks through
    // it, and takes all phases when it is null.
    c->type_ = &type;
    return c;
}

}  // namespace engine
