#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace game {

// Lets a button show or hide a panel: Target, or else the object at
// TargetPath looked up at the click (so that a template can open a panel
// that is only placed beside it in the scene, "HUD/PausePanel"), or else
// this object.
class ShowHideHelper : public engine::Component {
public:
    engine::Handle<engine::GameObject> Target;
    std::string TargetPath;

    static void describe(engine::Fields<ShowHideHelper>& f);

    void Show();
    void Hide();

private:
    void set(bool active);
};

}  // namespace game
