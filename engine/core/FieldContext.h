#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
using Json = nlohmann::json;

// A setting that does not fit its field. `where` is the part of the JSON
// path below the field ("/2/volume"); the loader puts the file and the rest in front.
struct FieldError : std::runtime_error {
    FieldError(std::string where_, const std::string& message) : std::runtime_error(message), where(std::move(where_)) {}
    std::string where;
};

// Resolves references while settings are read from a file.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // A path from the top of the file: "Player/NearNPACollider". Null when absent.
    virtual GameObject* resolvePath(std::string_view path) = 0;
    // A template by name; throws FieldError when it cannot be had.
    virtual GameObject* resolvePrefab(std::string_view name) = 0;
};

// Turns references into text when settings are dumped.
struct DumpContext {
    // The template name of a template root, or empty for other objects.
    std::function<std::string(const GameObject&)> prefabNameOf;
};

// Old object → its copy, for remapping references inside a cloned tree.
struct CloneMap {
    std::unordered_map<std::uint32_t, Object*> copies;  // by slot index of the original
    Object* find(ObjectId id) const {
        auto it = copies.find(id.index);
        return it == copies.end() ? nullptr : it->second;
    }
};

}  // namespace engine
