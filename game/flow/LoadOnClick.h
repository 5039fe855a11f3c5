#pragma once
#include <string>

#include "engine/content/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "game/core/EnumAudioId.h"

namespace game {

// Opens a scene one second of game time after a tap anywhere (or, with
// UseEventTrigger, after a UI event calls loadScene).
class LoadOnClick : public engine::Component {
public:
    engine::SceneName SceneToLoad{"MainMenu"};
    EnumAudioId audioId = EnumAudioId::None;
    bool UseEventTrigger = false;
    engine::Handle<engine::GameObject> LoadingSceneObject;

    static void describe(engine::Fields<LoadOnClick>& f);

    void update() override;
    void loadScene();

private:
    engine::Routine waiter();
};

}  // namespace game
