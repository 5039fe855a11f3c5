#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;

// Every object of the active scene and of the set kept across loads, as
// {"name", "path", "tag", "layer", "active", "position", "rotation",
// "components": {"<Class>": {<setting>: <value>}}}. Empty filters match all.
nlohmann::json dumpObjects(Engine& engine, std::string_view tag, std::string_view name);
nlohmann::json dumpObject(Engine& engine, const GameObject& object);

}  // namespace engine
