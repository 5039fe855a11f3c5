/*
 * Writes the application's version into a label once, at start; without a label it does nothing.
 */
#include "game/hud/AppVersionHelper.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

namespace game {

void AppVersionHelper::describe(engine::Fields<AppVersionHelper>& f) { f("versionText", &AppVersionHelper::versionText); }

void AppVersionHelper::start() {
    if (versionText) versionText->text = "APP VERSION " + engine().app().version;
}

}  // namespace game
