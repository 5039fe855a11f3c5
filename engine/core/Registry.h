#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/PhaseList.h"

namespace engine {

class Component;

// Everything the engine knows about one component class, derived from its
// describe(): creation by name, its settings and its bindable methods.
class ComponentType {
public:
    std::string name;
    FieldList fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> create;
    // The component as a pointer to its own class, which the field accessors expect.
    void* (*self)(Component*) = nullptr;
    const void* (*selfConst)(const Component*) = nullptr;
    // The per-frame hooks the class overrides (bits of phaseBit).
    std::uint8_t phases = allPhases;

    const MethodInfo* findMethod(std::string_view method) const;
};

// Component classes by name. The engine registers its own at start-up and the
// game registers its classes before the first scene loads.
class Registry {
public:
    static Registry& global();

    template <class T>
    const ComponentType& add(const std::string& name) {
        auto found = byType_.find(std::type_index(typeid(T)));
        if (found != byType_.end()) return *found->second;
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        if constexpr (Describable<T>) {
            Fields<T> f;
            T::describe(f);
            type->fields.fields = std::move(f.fields());
            type->methods = std::move(f.methods());
        }
        type->create = [] { return std::unique_ptr<Component>(new T()); };
        type->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        type->selfConst = [](const Component* c) -> const void* { return static_cast<const T*>(c); };
        type->phases = phasesOverriddenBy<T>();
        return insert(std::type_index(typeid(T)), std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& type) const;
    std::vector<std::string> names() const;

    // A new component of the named class, or null when there is none.
    std::unique_ptr<Component> create(std::string_view name) const;
    template <class T>
    std::unique_ptr<T> create() const {
        const ComponentType* t = find(typeid(T));
        return t ? std::unique_ptr<T>(static_cast<T*>(instantiate(*t).release())) : nullptr;
    }
    std::unique_ptr<Component> instantiate(const ComponentType& type) const;

private:
    const ComponentType& insert(std::type_index key, std::unique_ptr<ComponentType> type);

    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType_;
};

}  // namespace engine
