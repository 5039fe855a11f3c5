#pragma once
#include <string>

#include "engine/content/Content.h"
#include "engine/runtime/Engine.h"
#include "tests/support/FixtureContent.h"
#include "tests/support/GameTestEngine.h"

namespace testing_support {

// The whole game over FixtureContent, with every sound, in a fixture scene.
class GameArena {
public:
    explicit GameArena(const std::string& scene, engine::PlatformKind platform = engine::PlatformKind::Android)
        : t(platform, content.path()) {
        addEveryGameSound(*t);
        t->loadSceneNow(scene);
    }

    // A copy of a game template, placed and switched on.
    engine::GameObject* spawn(const std::string& prefab, engine::Vec3 position, float rotation = 0) {
        engine::GameObject* copy = t->instantiate(*t->content().prefab(prefab), position, rotation);
        copy->setActive(true);
        return copy;
    }

    FixtureContent content;  // before the engine, which reads it
    GameTestEngine t;
};

}  // namespace testing_support
