#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// What progress.json holds: our integers under "values", and whatever other
// top-level keys the file had (a newer build's, or written by hand), kept as
// they were so that a save does not drop them.
struct StoreDocument {
    using Values = std::map<std::string, int, std::less<>>;

    // Progress is a few hundred flags at most; a bigger file is not one of ours,
    // and the cap keeps a stray huge file from being pulled into memory.
    static constexpr std::size_t maxBytes = 1024 * 1024;

    // Fills `into` from the bytes of a file; returns why they are not a store
    // file (and leaves `into` as it was), or an empty string.
    static std::string parse(std::string_view bytes, StoreDocument& into);
    // The file's bytes, compact, in `bytes`; returns why they could not be
    // written, or an empty string. Whatever `parse` would refuse is refused here.
    std::string write(std::string& bytes) const;

    Values values;
    nlohmann::json otherKeys = nlohmann::json::object();
};

}  // namespace engine
