#pragma once
#include <map>
#include <set>
#include <string>

namespace engine {

// The sprites and sounds a scene can show and play, for the systems to make
// ready before its first frame (collectSceneAssets finds them).
struct SceneAssets {
    // The largest size a sprite is drawn at, as far as the objects that name
    // it tell: in world units on an object with a SpriteRenderer, in game
    // screen pixels on one with a RectTransform; 0 when not known.
    struct Sizes {
        float world = 0;
        float screen = 0;
    };
    std::map<std::string, Sizes> sprites;
    std::set<std::string> sounds;
};

}  // namespace engine
