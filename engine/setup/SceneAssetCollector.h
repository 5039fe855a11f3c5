#pragma once
#include "engine/content/SceneAssets.h"

namespace engine {

class Content;
class Scene;

// The sprites and sounds a scene can show and play: every name that a setting
// of its objects gives (inactive ones too) or of the templates they can clone,
// and theirs in turn, that is a file of content/sprites or content/sounds.
// Read off the settings, so a component needs nothing of its own to be warmed.
// It knows the drawing components for their sizes, so it sits above them; the
// engine is handed it (installCoreSystems).
SceneAssets collectSceneAssets(Content& content, const Scene& scene);

}  // namespace engine
