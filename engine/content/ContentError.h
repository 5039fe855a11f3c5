#pragma once
#include <string>

#include "engine/core/MessageText.h"
#include "engine/services/GameError.h"

namespace engine {

// A content file that cannot be used. The message names the file, the JSON
// path inside it and what was expected there; the file's own bytes in it
// (keys, names, what the JSON parser last read) are made printable.
class ContentError : public GameError {
public:
    ContentError(const std::string& file, const std::string& jsonPath, const std::string& problem)
        : GameError(printableText(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + problem)), file_(file) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace engine
