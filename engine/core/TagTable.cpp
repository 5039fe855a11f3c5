/*
 * Gives each distinct tag text a number, its index in names, from one table shared by the process.
 * Entries are never removed, so a number keeps its meaning.
 */
#include "engine/core/TagTable.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {

struct Tags {
    std::deque<std::string> names{"Untagged"};  // a deque: the views below stay valid as it grows
    std::unordered_map<std::string_view, TagId> ids{{names.front(), TagTable::untagged}};
};

Tags& tags() {
    static Tags table;
    return table;
}

}  // namespace

TagId TagTable::intern(std::string_view tag) {
    Tags& t = tags();
    if (auto it = t.ids.find(tag); it != t.ids.end()) return it->second;
    const auto id = static_cast<TagId>(t.names.size());
    t.names.emplace_back(tag);
    // The key has to view the stored copy: the caller's text may be gone after the call.
    t.ids.emplace(t.names.back(), id);
    return id;
}

std::optional<TagId> TagTable::find(std::string_view tag) {
    const Tags& t = tags();
    if (auto it = t.ids.find(tag); it != t.ids.end()) return it->second;
    return std::nullopt;
}

const std::string& TagTable::name(TagId id) { return tags().names.at(id); }

}  // namespace engine
