#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/ValueTraits.h"

namespace engine {

// One described setting of a component or of a plain struct, type-erased
// over its owner (a pointer to the described type).
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* owner, const DumpContext& ctx)> write;
    std::function<void(const void* source, void* target, const CloneMap& map)> copy;
};

// Methods a scene may bind to events (a button's click).
struct MethodInfo {
    std::string name;
    std::function<void(void* owner)> call;
};

// The one description of a type's settings:
//
//     static void describe(Fields<Spawner>& f) {
//         f("Player", &Spawner::Player);
//         f("nextUpdate", &Spawner::nextUpdate);
//         f("radius", &Spawner::radius, NumberRange{0, 1e4f});
//     }
//
// From it the registry derives creation by name, reading from scene files,
// cloning and dumping. Members of a base class can be described too. A
// number handed on to a library gets the range that library takes: a file
// giving one outside it is refused.
template <class T>
class Fields {
public:
    template <class V, class B>
    void operator()(const char* name, V B::*member) {
        add(name, member, [](const Json&) {});
    }

    // A number, or a vector of numbers, that the file must give within `range`.
    template <class V, class B>
    void operator()(const char* name, V B::*member, NumberRange range) {
        add(name, member, [range](const Json& value) { detail::checkRange(value, range); });
    }

    // A setting whose value `check` judges before it is read, throwing FieldError.
    template <class V, class B>
    void operator()(const char* name, V B::*member, void (*check)(const Json&)) {
        add(name, member, check);
    }

    template <class B>
    void method(const char* name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>, "the method must belong to the described type or a base of it");
        methods_.push_back(MethodInfo{name, [fn](void* owner) { (static_cast<T*>(owner)->*fn)(); }});
    }

    std::vector<FieldInfo>& fields() { return fields_; }
    std::vector<MethodInfo>& methods() { return methods_; }

private:
    template <class V, class B, class Check>
    void add(const char* name, V B::*member, Check check) {
        static_assert(std::is_base_of_v<B, T>, "the member must belong to the described type or a base of it");
        V T::*m = member;
        fields_.push_back(FieldInfo{
            name,
            [m, check](void* owner, const Json& value, LoadContext& ctx) {
                check(value);
                ValueTraits<V>::read(value, static_cast<T*>(owner)->*m, ctx);
            },
            [m](const void* owner, const DumpContext& ctx) { return ValueTraits<V>::write(static_cast<const T*>(owner)->*m, ctx); },
            [m](const void* source, void* target, const CloneMap& map) {
                ValueTraits<V>::copy(static_cast<const T*>(source)->*m, static_cast<T*>(target)->*m, map);
            },
        });
    }

    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

template <class T>
concept Describable = requires(Fields<T>& f) {
    T::describe(f);
};

// Reading, dumping and copying a whole described struct: the shared part of
// components and plain setting structs (a sound entry, say).
struct FieldList {
    std::vector<FieldInfo> fields;

    // Unknown keys are refused; keys in `skip` belong to the caller.
    void read(void* owner, const Json& object, LoadContext& ctx, const std::vector<std::string>& skip = {}) const;
    Json write(const void* owner, const DumpContext& ctx) const;
    void copy(const void* source, void* target, const CloneMap& map) const;
    const FieldInfo* find(std::string_view name) const;
};

template <class S>
const FieldList& fieldListOf() {
    static const FieldList list = [] {
        Fields<S> f;
        S::describe(f);
        return FieldList{std::move(f.fields())};
    }();
    return list;
}

template <class S>
struct ValueTraits<S, std::enable_if_t<Describable<S> && !std::is_base_of_v<Component, S>>> {
    static void read(const Json& j, S& v, LoadContext& ctx) {
        if (!j.is_object()) detail::expected("an object", j);
        fieldListOf<S>().read(&v, j, ctx);
        // A struct whose settings only make sense together checks them as a
        // whole, throwing FieldError; every reference it holds is resolved by now.
        if constexpr (requires { v.checkLoaded(); }) v.checkLoaded();
    }
    static Json write(const S& v, const DumpContext& ctx) { return fieldListOf<S>().write(&v, ctx); }
    static void copy(const S& src, S& dst, const CloneMap& map) { fieldListOf<S>().copy(&src, &dst, map); }
};

}  // namespace engine
