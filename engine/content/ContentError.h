#pragma once
#include <string>

#include "engine/core/MessageText.h"
#include "engine/services/GameError.h"

namespace engine {

// A content file that cannot be used. The message names the file, the place
// inside it (a JSON path, or a map's layer and object) and what was expected
// there; the file's own bytes in it (keys, names, what the JSON parser last
// read) are made printable.
class ContentError : public GameError {
public:
    ContentError(const std::string& file, const std::string& where, const std::string& problem)
        : GameError(printableText(file + ": " + (where.empty() ? "" : where + ": ") + problem)),
          file_(file),
          where_(where),
          problem_(problem) {}
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string where_;
    std::string problem_;
};

}  // namespace engine
