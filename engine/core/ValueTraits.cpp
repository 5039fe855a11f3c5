/*
 * Does the part of reading settings that needs no template: numbers, ranges, object references,
 * vectors and colours. A wrong value ends in a FieldError thrown with an empty place, and each
 * list it passes through on the way out puts its index in front. The value readers assign their
 * target last, so a refused value leaves it as it was.
 */
#include "engine/core/ValueTraits.h"

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::detail {

[[noreturn]] void expected(const char* what, const Json& got) {
    std::string shown = got.dump();
    // Cuts to 57 characters plus the dots, so a large value cannot flood the message.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw FieldError("", std::string("expected ") + what + ", found " + shown);
}

float readFloat(const Json& j) {
    if (!j.is_number()) expected("a number", j);
    double d = j.get<double>();
    // Checked while still a double: 1e39 is finite here but has no finite float.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) expected("a finite number", j);
    return static_cast<float>(d);
}

void checkRange(const Json& j, const NumberRange& range) {
    auto check = [&](const Json& x) {
        // As a double, so that a number too large for a float is named as it was written.
        if (x.is_number() && !(x.get<double>() >= range.min && x.get<double>() <= range.max)) {
            expected(("a number in " + range.text()).c_str(), x);
        }
    };
    // Goes one level deep: a list inside the list is not a number and passes unchecked.
    if (!j.is_array()) {
        check(j);
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            check(j[i]);
        } catch (FieldError& e) {
            // The exception is caught by reference and rethrown with a bare throw, so the changed
            // place travels on.
            e.where = "/" + std::to_string(i) + e.where;
            throw;
        }
    }
}

Json dumpObjectReference(const GameObject* target, const DumpContext& ctx) {
    if (!target) return nullptr;
    // A template is written by name, in the form readObjectReference takes back; the lookup is
    // optional, and an empty name means the target is no template.
    if (ctx.prefabNameOf) {
        std::string prefab = ctx.prefabNameOf(*target);
        if (!prefab.empty()) return Json{{"prefab", prefab}};
    }
    return target->path();
}

GameObject* readObjectReference(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (j.is_string()) {
        std::string path = j.get<std::string>();
        GameObject* object = ctx.resolvePath(path);
        if (!object) throw FieldError("", "no object at path '" + path + "'");
        return object;
    }
    if (j.is_object() && j.size() == 1 && j.contains("prefab") && j["prefab"].is_string()) {
        return ctx.resolvePrefab(j["prefab"].get<std::string>());
    }
    expected("an object path, {\"prefab\": name} or null", j);
}

std::string componentTypeName(const std::type_info& type) {
    const ComponentType* t = Registry::global().find(type);
    // The fallback is worded to fit the error text, after "has no".
    return t ? t->name : "component of the expected type";
}

}  // namespace engine::detail

namespace engine {

namespace {
std::vector<float> readNumbers(const Json& j, std::size_t least, std::size_t most, const char* what) {
    if (!j.is_array() || j.size() < least || j.size() > most) detail::expected(what, j);
    std::vector<float> out;
    for (const Json& x : j) {
        // Shows the whole list in the error, since the shape is what is wrong; a number too large
        // is shown alone by readFloat.
        if (!x.is_number()) detail::expected(what, j);
        out.push_back(detail::readFloat(x));
    }
    return out;
}
}  // namespace

void ValueTraits<Vec2>::read(const Json& j, Vec2& v, LoadContext&) {
    auto n = readNumbers(j, 2, 2, "[x, y]");
    v = {n[0], n[1]};
}

void ValueTraits<Vec3>::read(const Json& j, Vec3& v, LoadContext&) {
    auto n = readNumbers(j, 2, 3, "[x, y] or [x, y, z]");
    // [3, 4] reads as (3, 4, 0).
    v = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void ValueTraits<Color>::read(const Json& j, Color& v, LoadContext&) {
    // "#rrggbb" or "#rrggbbaa", or [r, g, b] / [r, g, b, a] in [0, 1].
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Length, '#' and hex digits are all settled here, so stoi below cannot throw. "#ff8000"
        // gives 1, 0.502, 0 and alpha 1.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) detail::expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
        auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        v = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    auto n = readNumbers(j, 3, 4, "a colour [r, g, b] or [r, g, b, a]");
    for (float x : n) {
        // Refused, not clamped: [255, 0, 0] is an error, not red.
        if (x < 0 || x > 1) detail::expected("colour channels in [0, 1]", j);
    }
    v = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

}  // namespace engine
