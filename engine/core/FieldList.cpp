/*
 * Applies a type's field descriptions to a whole object, for reading, dumping and copying.
 */
#include <algorithm>

#include "engine/core/Fields.h"

namespace engine {

// Goes through the keys of the JSON, not the fields, so a setting the file leaves out keeps the
// value the owner already has. Settings read before an error stay written.
void FieldList::read(void* owner, const Json& object, LoadContext& ctx, const std::vector<std::string>& skip) const {
    for (const auto& [key, value] : object.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        const FieldInfo* field = find(key);
        if (!field) {
            std::string known;
            for (const FieldInfo& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            throw FieldError(
                "/" + key, "unknown setting '" + key + "'" + (known.empty() ? " (this type has no settings)" : " (known: " + known + ")"));
        }
        try {
            field->read(owner, value, ctx);
        } catch (FieldError& e) {
            // Each nesting level puts its key in front as the error passes outwards: "/2/volume"
            // under "sounds" becomes "/sounds/2/volume". Catching by reference lets the rethrow
            // carry the longer path.
            e.where = "/" + key + e.where;
            throw;
        }
    }
}

Json FieldList::write(const void* owner, const DumpContext& ctx) const {
    Json out = Json::object();
    for (const FieldInfo& f : fields) out[f.name] = f.write(owner, ctx);
    return out;
}

void FieldList::copy(const void* source, void* target, const CloneMap& map) const {
    for (const FieldInfo& f : fields) f.copy(source, target, map);
}

const FieldInfo* FieldList::find(std::string_view name) const {
    for (const FieldInfo& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

}  // namespace engine
