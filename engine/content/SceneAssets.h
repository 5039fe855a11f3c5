#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace engine {

class Content;
class GameObject;
class Scene;

// The sprites and sounds a scene can show and play: every name that a setting
// of its objects gives (inactive ones too) or of the templates they can clone,
// and theirs in turn, that is a file of content/sprites or content/sounds.
// Read off the settings, so a component needs nothing of its own to be warmed.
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

    static SceneAssets of(Content& content, const Scene& scene);
};

}  // namespace engine
