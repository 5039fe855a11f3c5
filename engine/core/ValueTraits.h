/*
 * Converts settings between C++ values and JSON and copies them into clones, with the handling
 * chosen at compile time by the setting's type. Every specialisation offers the same read, write
 * and copy, so optionals and lists hand the work to their element's specialisation and can nest.
 * read throws FieldError for a value it refuses and assigns its target only at the end, so a
 * failed read leaves the old value. copy is given the clone map for the sake of references; plain
 * values ignore it and are assigned.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/NumberRange.h"

namespace engine {

// A declaration is enough here, but is_base_of needs the derived type complete: a component's full
// definition must be known wherever its handle is used as a setting.
class Component;

// How one C++ type of setting is read from JSON, written back and copied into
// a clone. Each supported type has a specialisation below; Fields<T> builds
// on them.
template <class V, class Enable = void>
struct ValueTraits;

namespace detail {
// Throws FieldError with the wanted form and the value found. Readers rely on it not returning:
// they use the value right after the call without another test.
[[noreturn]] void expected(const char* what, const Json& got);
// Refuses anything that is not a number or that exceeds a float's range; within it, the value is
// rounded to a float.
float readFloat(const Json& j);
// Refuses a number outside `range`, or any number of a list outside it;
// everything else is left to the field's own type to judge.
void checkRange(const Json& j, const NumberRange& range);
// Gives null for no target, {"prefab": name} for a template the context can name, and the object's
// path otherwise.
Json dumpObjectReference(const GameObject* target, const DumpContext& ctx);
// Returns null only for a JSON null or when the prefab lookup gives null; a path that finds
// nothing throws.
GameObject* readObjectReference(const Json& j, LoadContext& ctx);
std::string componentTypeName(const std::type_info& type);
}  // namespace detail

template <>
struct ValueTraits<bool> {
    static void read(const Json& j, bool& v, LoadContext&) {
        // Nothing is converted: 0, 1 and "true" are refused.
        if (!j.is_boolean()) detail::expected("true or false", j);
        v = j.get<bool>();
    }
    static Json write(const bool& v, const DumpContext&) { return v; }
    static void copy(const bool& src, bool& dst, const CloneMap&) { dst = src; }
};

// Every whole-number type; a value outside the type's range is refused,
// never wrapped.
template <class I>
struct ValueTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void read(const Json& j, I& v, LoadContext&) {
        // Goes by how the number was written: 3.0 is stored as floating point and refused, though
        // its value is whole.
        if (!j.is_number_integer()) detail::expected("a whole number", j);
        // The parser keeps every whole number >= 0 unsigned and every negative one signed.
        const bool fits = j.is_number_unsigned() ? std::in_range<I>(j.get<std::uint64_t>()) : std::in_range<I>(j.get<std::int64_t>());
        // For an 8-bit unsigned field, 300 fails as unsigned and -1 as signed; a plain conversion
        // would have made them 44 and 255.
        if (!fits) {
            // to_string promotes small types to int, so an 8-bit field's bounds are printed as
            // numbers, not as characters.
            detail::expected(("a whole number from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                              std::to_string(std::numeric_limits<I>::max()))
                                 .c_str(),
                             j);
        }
        v = j.get<I>();
    }
    static Json write(const I& v, const DumpContext&) { return v; }
    static void copy(const I& src, I& dst, const CloneMap&) { dst = src; }
};

template <>
struct ValueTraits<float> {
    static void read(const Json& j, float& v, LoadContext&) { v = detail::readFloat(j); }
    // JSON holds the number as a double, so 0.1f is written as 0.10000000149011612; reading that
    // gives the same float back.
    static Json write(const float& v, const DumpContext&) { return v; }
    static void copy(const float& src, float& dst, const CloneMap&) { dst = src; }
};

template <>
struct ValueTraits<std::string> {
    static void read(const Json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) detail::expected("a text", j);
        v = j.get<std::string>();
    }
    static Json write(const std::string& v, const DumpContext&) { return v; }
    static void copy(const std::string& src, std::string& dst, const CloneMap&) { dst = src; }
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const Json& j, E& v, LoadContext&) {
        // E{} is passed for its type, to select the enum's describeEnum; its value is not the one
        // being read.
        const EnumTable& table = describeEnum(E{});
        if (j.is_string()) {
            if (auto value = table.valueOf(j.get<std::string>())) {
                v = static_cast<E>(*value);
                return;
            }
        }
        // Reached by an unknown name and by anything that is not a text, numbers included; the
        // message lists the names allowed.
        std::string names;
        for (const auto& [n, value] : table.values) names += (names.empty() ? "" : ", ") + n;
        detail::expected(("one of " + table.typeName + " (" + names + ")").c_str(), j);
    }
    // Looked up as an int, so the enum's values have to fit in one.
    static Json write(const E& v, const DumpContext&) { return describeEnum(E{}).nameOf(static_cast<int>(v)); }
    static void copy(const E& src, E& dst, const CloneMap&) { dst = src; }
};

template <>
struct ValueTraits<Vec2> {
    static void read(const Json& j, Vec2& v, LoadContext&);
    static Json write(const Vec2& v, const DumpContext&) { return Json::array({v.x, v.y}); }
    static void copy(const Vec2& src, Vec2& dst, const CloneMap&) { dst = src; }
};

template <>
struct ValueTraits<Vec3> {
    static void read(const Json& j, Vec3& v, LoadContext&);
    // Gives three numbers even where the file had two: [3, 4] comes back as [3, 4, 0].
    static Json write(const Vec3& v, const DumpContext&) { return Json::array({v.x, v.y, v.z}); }
    static void copy(const Vec3& src, Vec3& dst, const CloneMap&) { dst = src; }
};

template <>
struct ValueTraits<Color> {
    static void read(const Json& j, Color& v, LoadContext&);
    // Gives four numbers whatever form was read, so "#ff8000" does not come back as text.
    static Json write(const Color& v, const DumpContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void copy(const Color& src, Color& dst, const CloneMap&) { dst = src; }
};

// A reference to an object: a path ("Player/Muzzle"), a template
// ({"prefab": "Bullet"}) or null. A clone's references into its own tree
// point at the copies.
template <>
struct ValueTraits<Handle<GameObject>> {
    static void read(const Json& j, Handle<GameObject>& v, LoadContext& ctx) { v = detail::readObjectReference(j, ctx); }
    static Json write(const Handle<GameObject>& v, const DumpContext& ctx) { return detail::dumpObjectReference(v.get(), ctx); }
    static void copy(const Handle<GameObject>& src, Handle<GameObject>& dst, const CloneMap& map) {
        // If the target was cloned too, the map has its copy; if not, the clone shares the
        // original's target. The copies must be in the map before fields are copied, or a
        // reference inside the tree would still lead to the original. The cast is unchecked and
        // relies on a copy having its original's type.
        Object* copy = map.find(src.id());
        dst = copy ? static_cast<GameObject*>(copy) : src.get();
    }
};

// A reference to a component: the path of its object, which must carry one.
template <class C>
struct ValueTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const Json& j, Handle<C>& v, LoadContext& ctx) {
        GameObject* object = detail::readObjectReference(j, ctx);
        if (!object) {
            v = nullptr;
            return;
        }
        C* c = object->getComponent<C>();
        // The object exists but lacks the component, so this fails at load instead of leaving a
        // null handle.
        if (!c) throw FieldError("", "object '" + object->path() + "' has no " + detail::componentTypeName(typeid(C)));
        v = c;
    }
    static Json write(const Handle<C>& v, const DumpContext& ctx) {
        C* c = v.get();
        // Only the object is written; read finds the component on it again by the type C.
        return detail::dumpObjectReference(c ? &c->gameObject() : nullptr, ctx);
    }
    static void copy(const Handle<C>& src, Handle<C>& dst, const CloneMap& map) {
        // Looks up the component's own id, not its object's, so the map has to list copied
        // components as well as objects.
        Object* copy = map.find(src.id());
        dst = copy ? static_cast<C*>(copy) : src.get();
    }
};

// A setting that may be left unset: null in the file.
template <class V>
struct ValueTraits<std::optional<V>> {
    static void read(const Json& j, std::optional<V>& v, LoadContext& ctx) {
        // Tested before V sees the value, so an optional handle reads null as unset, not as a set
        // but empty handle.
        if (j.is_null()) {
            v.reset();
            return;
        }
        // Built apart from v, so V needs a default constructor and a throwing read leaves v alone.
        V value{};
        ValueTraits<V>::read(j, value, ctx);
        v = std::move(value);
    }
    static Json write(const std::optional<V>& v, const DumpContext& ctx) { return v ? ValueTraits<V>::write(*v, ctx) : Json(nullptr); }
    static void copy(const std::optional<V>& src, std::optional<V>& dst, const CloneMap& map) {
        if (!src) {
            dst.reset();
            return;
        }
        V value{};
        // Goes through V's own copy, as a plain assignment would leave a handle inside pointing at
        // the original tree.
        ValueTraits<V>::copy(*src, value, map);
        dst = std::move(value);
    }
};

// Elements are read in place through V&, so V must be default constructible, and a list of bool
// does not compile: std::vector<bool> has no real bool to refer to.
template <class V>
struct ValueTraits<std::vector<V>> {
    static void read(const Json& j, std::vector<V>& v, LoadContext& ctx) {
        if (!j.is_array()) detail::expected("a list", j);
        std::vector<V> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                ValueTraits<V>::read(j[i], out[i], ctx);
            } catch (FieldError& e) {
                // For a list of lists with a bad value at [1][2], the inner read puts "/2" in
                // front, the outer one "/1", giving "/1/2".
                e.where = "/" + std::to_string(i) + e.where;
                throw;
            }
        }
        v = std::move(out);
    }
    static Json write(const std::vector<V>& v, const DumpContext& ctx) {
        // Starts as an array so that an empty list is written as [] and not as null, which read
        // refuses.
        Json out = Json::array();
        for (const V& x : v) out.push_back(ValueTraits<V>::write(x, ctx));
        return out;
    }
    static void copy(const std::vector<V>& src, std::vector<V>& dst, const CloneMap& map) {
        // Makes dst the same length first: surplus elements are dropped, and the rest are
        // overwritten one by one so that references are redirected.
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) ValueTraits<V>::copy(src[i], dst[i], map);
    }
};

}  // namespace engine
