/*
 * Turns live game objects into JSON: dumpObjects walks the active scene and then the persistent
 * one, and hands each object that passes both filters to dumpObject, which writes its settings and
 * components.
 */
#include "engine/runner/ObjectDump.h"

#include "engine/content/Content.h"
#include "engine/core/Registry.h"
#include "engine/runtime/Engine.h"

namespace engine {

nlohmann::json dumpObject(Engine& engine, const GameObject& object) {
    const DumpContext ctx = engine.content().dumpContext();
    nlohmann::json components = nlohmann::json::object();
    for (const auto& c : object.components()) {
        const ComponentType* type = c->type();
        // A component without a registered type still gets an entry, an empty object under
        // "Component". Three of a class Door become "Door", "Door#2" and "Door#3", in component
        // order.
        std::string key = type ? type->name : "Component";
        // Two components of one class on an object: the second is "Name#2".
        for (int n = 2; components.contains(key); ++n) key = (type ? type->name : "Component") + "#" + std::to_string(n);
        components[key] = type ? type->fields.write(type->selfConst(c.get()), ctx) : nlohmann::json::object();
    }
    // Only x and y go into the dump; the z value is dropped.
    Vec3 p = object.transform().position();
    return {
        {"name", object.name()},
        {"path", object.path()},
        {"tag", object.tag()},
        {"layer", engine.content().layerName(object.layer())},
        {"active", object.activeInHierarchy()},
        {"activeSelf", object.activeSelf()},
        {"position", {p.x, p.y}},
        {"rotation", object.transform().rotation()},
        {"components", std::move(components)},
    };
}

nlohmann::json dumpObjects(Engine& engine, std::string_view tag, std::string_view name) {
    nlohmann::json out = nlohmann::json::array();
    auto visit = [&](GameObject& o) {
        if ((tag.empty() || o.tag() == tag) && (name.empty() || o.name() == name)) out.push_back(dumpObject(engine, o));
        // Returning true keeps the walk going, so every match is collected, not just the first.
        return true;
    };
    engine.scene().forEachObject(visit);
    engine.persistentScene().forEachObject(visit);
    return out;
}

}  // namespace engine
