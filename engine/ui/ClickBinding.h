#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// A method a button calls when clicked, as a scene file names it:
// {"target": "HUD/Pause", "component": "PauseMenu", "method": "Resume"}.
// The file is refused when the target lacks the component or the component
// the method; the component is looked up on the target again at click time.
struct ClickBinding {
    Handle<GameObject> target;
    std::string component;
    std::string method;

    // Calls the method; logs an error naming whatever cannot be found (the
    // game may have removed it since). `owner` names the button in the message.
    void invoke(const std::string& owner) const;
    // Throws FieldError, at the setting, naming what the binding lacks.
    void checkLoaded() const;

    static void describe(Fields<ClickBinding>& f);
};

}  // namespace engine
