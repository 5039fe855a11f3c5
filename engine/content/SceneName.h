#pragma once
#include <string>

#include "engine/content/Content.h"
#include "engine/core/ValueTraits.h"

namespace engine {

// A scene that game data names (the scene a button opens): a plain name from
// content/maps or content/scenes, checked as the file is read, so that a setting can never
// make the game load a file from anywhere else.
struct SceneName {
    std::string name;
    bool operator==(const SceneName&) const = default;
};

template <>
struct ValueTraits<SceneName> {
    static void read(const Json& j, SceneName& v, LoadContext&) {
        if (!j.is_string() || !Content::isValidName(j.get<std::string>())) {
            detail::expected("a scene name (letters, digits, '_' and '-')", j);
        }
        v.name = j.get<std::string>();
    }
    static Json write(const SceneName& v, const DumpContext&) { return v.name; }
    static void copy(const SceneName& src, SceneName& dst, const CloneMap&) { dst = src; }
};

}  // namespace engine
