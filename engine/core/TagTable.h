#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using TagId = std::uint32_t;

// Every tag the process has met, each under a number of its own, so that
// objects keep and compare tags as numbers. Tags stay text in files and in
// the public calls; this only interns them.
class TagTable {
public:
    // The tag every object starts with.
    static constexpr TagId untagged = 0;

    // The tag's number, a new one the first time it is met.
    static TagId intern(std::string_view tag);
    // The tag's number if any object ever had it.
    static std::optional<TagId> find(std::string_view tag);
    // The text of a number given by intern; stays valid for the process's life.
    static const std::string& name(TagId id);
};

}  // namespace engine
