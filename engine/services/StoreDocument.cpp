#include "engine/services/StoreDocument.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "snowfront-store";
constexpr int kVersion = 1;

bool fitsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

std::string StoreDocument::parse(std::string_view bytes, StoreDocument& into) {
    if (bytes.size() > maxBytes) return "it is larger than 1 MiB";
    Json document;
    try {
        document = Json::parse(bytes);
    } catch (const Json::exception& error) {
        // Not only bad syntax: a number too large for a double is thrown as out of range.
        return std::string("it is not valid JSON: ") + error.what();
    }
    if (!document.is_object()) return "it is not a JSON object";
    const auto format = document.find("format");
    if (format == document.end() || *format != kFormat) {
        return std::string("its \"format\" is not \"") + kFormat + "\"";
    }
    const auto version = document.find("version");
    if (version == document.end() || *version != kVersion) {
        return "its \"version\" is not " + std::to_string(kVersion);
    }
    const auto stored = document.find("values");
    if (stored == document.end() || !stored->is_object()) return "its \"values\" is not an object";
    for (const auto& [key, value] : stored->items()) {
        if (!fitsInt(value)) return "the value of \"" + key + "\" is not a 32-bit integer";
    }
    StoreDocument read;
    for (const auto& [key, value] : stored->items()) read.values.emplace(key, value.get<int>());
    document.erase("format");
    document.erase("version");
    document.erase("values");
    read.otherKeys = std::move(document);
    into = std::move(read);
    return {};
}

std::string StoreDocument::write(std::string& bytes) const {
    Json document = otherKeys;
    document["format"] = kFormat;
    document["version"] = kVersion;
    Json& stored = document["values"] = Json::object();
    for (const auto& [key, value] : values) stored[key] = value;
    std::string text;
    try {
        text = document.dump() + "\n";
    } catch (const Json::type_error& error) {
        // Only text that is not UTF-8 gets here; JSON cannot hold it.
        return std::string("it cannot be written as JSON: ") + error.what();
    }
    // The reader's own verdict (the size cap above all), so that no save writes
    // a file that the next start would move aside.
    StoreDocument check;
    if (std::string problem = parse(text, check); !problem.empty()) return "it would be refused when read back: " + problem;
    bytes = std::move(text);
    return {};
}

}  // namespace engine
