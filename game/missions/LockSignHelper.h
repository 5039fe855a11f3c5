#pragma once
#include <string>

#include "engine/content/SceneName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// A selection screen's lock sign over one button: shown exactly when the
// scene loader would refuse the button's scene, so that the sign never
// disagrees with the lock it stands for.
class LockSignHelper : public engine::Component {
public:
    engine::SceneName SceneToLoad{"MainMenu"};
    engine::Handle<engine::GameObject> lockSign;

    static void describe(engine::Fields<LockSignHelper>& f);

    void start() override;
};

}  // namespace game
