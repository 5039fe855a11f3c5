#pragma once
#include <string>

#include "engine/content/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// A menu button's scene loading, with the mission locks.
class LoadSceneHelper : public engine::Component {
public:
    engine::Handle<engine::GameObject> LoadingCanvas;
    engine::SceneName SceneToLoad{"MainMenu"};

    static void describe(engine::Fields<LoadSceneHelper>& f);

    void LoadScene();

    // Whether the lock table lets `scene` open now.
    static bool isUnlocked(const std::string& scene);
};

}  // namespace game
